#pragma once

// The kind of an enemy archer; each archer template fixes its kind.
enum class EnemyType : int { Green, Yellow, Red, Janissary, Bogatyr, Templar };
