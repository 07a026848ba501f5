// Text functions shared by the whole program.
#pragma once

// Sine and cosine of an angle in degrees (single precision, as angles are kept).
double sinusgrad(float grad);
double cosinusgrad(float grad);
