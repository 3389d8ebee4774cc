// Includes a header of the command line: it builds in a library that links
// the command line and fails to in the log scans' or the GPS mode's, which
// stand beside it on the layers below.
#include "cli/answer.hpp"
