// Includes the header of the places: it builds in every layer that reads
// one (the command line, the log scans, the GPS mode, the home station) and
// fails to in the text layer below it.
#include "place/place.hpp"
