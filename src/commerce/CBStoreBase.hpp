#pragma once

// The base of the platform stores the store manager can drive.
class CBStoreBase {};
