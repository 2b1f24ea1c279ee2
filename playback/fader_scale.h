#pragma once
// The mapping between a fader's knob offset and its value, shared by every fader: the knob runs
// over a travel of L pixels (the fader's length less 12), offsets 0 to L − 1.

// The knob offset for a value of 0 to maximum: (L − 1) ÷ (maximum ÷ value) in floating point,
// cut toward zero; 0 for a value of 0.
int PixelForValue(int value, int maximum, int travel);

// The value for a knob offset: offset × maximum ÷ (L − 1) in floating point, cut toward zero.
int ValueForPixel(int offset, int maximum, int travel);
