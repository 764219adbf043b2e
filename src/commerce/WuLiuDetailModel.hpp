#pragma once

// An order's logistics detail; the service sends none, so it has no fields yet.
class WuLiuDetailModel {};
