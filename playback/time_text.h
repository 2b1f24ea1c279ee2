#pragma once
// The seven-character time text of the digit display (" 0:00.0") and the byte rate behind it.

#include <string>

// Bytes per second of decoded 16-bit data, with at most two channels counted.
int ByteRate(int rate, int channels);

// "m:ss.t" from seconds, a blank in front when that gives six characters; empty when seconds is
// not a finite number. Minutes and seconds are cut toward zero while the tenth comes from the
// seconds rounded to one decimal (12.96 s reads " 0:12.0").
std::string TimeText(double seconds);
