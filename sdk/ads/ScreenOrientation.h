#pragma once

namespace sdk {

// The orientation an app-open ad is laid out for.
enum class ScreenOrientation { Portrait, Landscape };

}  // namespace sdk
