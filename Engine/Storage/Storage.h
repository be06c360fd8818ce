#pragma once
// The engine's storage interfaces. JSON record helpers are in Engine/Storage/Json.h (include it only
// from the .cpp files that read or write records).
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/MemoryKeyValueStore.h"
