// Includes a header of the flow: it builds in a library that links the flow
// and fails to in one that does not (the grid core).
#include "flow/program.hpp"
