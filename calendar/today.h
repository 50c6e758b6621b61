// Today's date and the time of day from the system clock.
#pragma once

#include "calendar/date_types.h"

CalDate Today();
ClockTime NowTime();
// Today's date and the time of day from one reading of the clock.
Moment Now();
