/*
 * Provides one shared do-nothing back end, created on the first call.
 */
#include "console/backend.hpp"

namespace wwl {

Backend& null_backend() {
    static NullBackend none;
    return none;
}

}  // namespace wwl
