#pragma once

// Easing curves over t in [0, 1], each giving 0 at t = 0 and 1 at t = 1.
enum class Ease { Linear, OutQuart, OutBack, InBack, InCubic };

float Evaluate(Ease ease, float t);
