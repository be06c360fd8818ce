// Names the GL drivers' lifetime allocations for LeakSanitizer in this test program.
#if WC_HAS_FRONTEND
#include "Engine/Backends/Frontend/DriverLeakSuppressions.h"
#endif
