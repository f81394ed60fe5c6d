#include "tests/units/unit_test.h"
