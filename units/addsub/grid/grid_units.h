// The ten grid units' descriptions of their runs, each defined in its unit's file (M_tobi2.cpp
// ...), so that the tests can run a unit's own generator, answers and hints on cells they choose.
#pragma once
#include "units/addsub/grid/grid_run.h"

namespace pk::addsub {

extern const GridUnit kMTobi2;
extern const GridUnit kMTobi5;
extern const GridUnit kMNaru5;
extern const GridUnit kMNaru10;
extern const GridUnit kMKa1;
extern const GridUnit kMGen1;
extern const GridUnit kMKa2;
extern const GridUnit kMGen2;
extern const GridUnit kMJyou1;
extern const GridUnit kMJyo1;

}  // namespace pk::addsub
