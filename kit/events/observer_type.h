// The kinds of observer a channel accepts; a channel's kind is fixed when it is created.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kelvo::Events {

enum class ObserverType : int32_t {
    Default = 0,               // plain notifications without data, never validated
    Callback = 1,              // queries: functions without parameters returning the channel's type
    Parameter = 2,             // notifications with one value of the channel's type
    CallbackAndParameter = 3,  // functions taking one value and returning another
};

constexpr std::string_view ObserverTypeName(ObserverType type) {
    switch (type) {
        case ObserverType::Default:
            return "Default";
        case ObserverType::Callback:
            return "Callback";
        case ObserverType::Parameter:
            return "Parameter";
        case ObserverType::CallbackAndParameter:
            return "CallbackAndParameter";
    }
    return "Unknown";
}

}  // namespace Kelvo::Events
