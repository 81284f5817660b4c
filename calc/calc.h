// The equation calculator as a whole.
#pragma once

// Every variable of the calculator back to its load value.
void ResetCalc();
