#pragma once

// The units of the layout: millimetres for every decision, whole device
// pixels for every drawing position, and the two ways a measure in
// millimetres becomes pixels.

// Millimetres per inch, everywhere in the layout.
constexpr double MMPerInch = 25.39995;

// Rounds to the nearest integer, halves to the even neighbour; clamped to the
// range of int.
int RoundHalfEven(double v);
// Drops the fraction; clamped to the range of int, 0 for NaN. Sizes and
// positions computed from a menu's settings go through here, so that no
// setting, however large, leaves the range of int.
int TruncToInt(double v);
