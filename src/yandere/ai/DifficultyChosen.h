#pragma once
// The difficulty picked in the main menu. The numbers are stored and compared
// as integers, so they are fixed.
enum class DifficultyChosen { Normal = 0, Hard = 1, Easy = 2, Practice = 3 };
