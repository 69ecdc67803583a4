#!/usr/bin/env python3
"""Checks the game folders' includes: arrows point down the layers only, and the files of the
folders in CIRCLE_FREE include each other in no circle (a header and its source counted as one
unit).
Usage: include_layers.py SRC_DIR"""
import os
import re
import sys

SRC = sys.argv[1]
MODES = {"battle", "menus", "online", "practice"}
# What each folder may include besides itself.
ALLOWED = {
    "archery": {"core", "services", "platform"},
    "core": {"platform"},
    "services": {"core", "platform"},
}
for mode in MODES:
    ALLOWED[mode] = {"archery", "core", "services", "platform"}
CIRCLE_FREE = {"archery", "battle", "online"}
INCLUDE = re.compile(r'#include "([^"]+)\.hpp"')


def units(folder):
    graph = {}
    for directory, _, files in os.walk(os.path.join(SRC, folder)):
        for name in files:
            if not name.endswith((".hpp", ".cpp")):
                continue
            path = os.path.join(directory, name)
            unit = os.path.relpath(path, SRC).rsplit(".", 1)[0]
            with open(path, encoding="utf-8") as text:
                graph.setdefault(unit, set()).update(INCLUDE.findall(text.read()))
    return graph


def circles(graph):
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in graph[v]:
            if w not in graph or w == v:
                continue
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in graph:
        if v not in index:
            visit(v)
    return found


problems = []
for folder, allowed in ALLOWED.items():
    if not os.path.isdir(os.path.join(SRC, folder)):
        continue
    graph = units(folder)
    for unit, targets in sorted(graph.items()):
        for target in sorted(targets):
            top = target.split("/", 1)[0]
            if top != folder and top in ALLOWED and top not in allowed:
                problems.append(f"{unit} includes {target}")
    if folder not in CIRCLE_FREE:
        continue
    for component in circles(graph):
        problems.append("include circle: " + " -> ".join(component))
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
