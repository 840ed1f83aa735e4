#pragma once

#include <nlohmann/json.hpp>

namespace gw {
using Json = nlohmann::json;
}
