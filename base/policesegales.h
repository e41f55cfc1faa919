#pragma once

class TFont;

// Two fonts are equal when colour, size and style are, and the face names
// are without regard to case.
bool PolicesEgales(const TFont& a, const TFont& b);
