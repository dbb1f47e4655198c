// Raised when a pooled item is asked for as a type it does not have.
#pragma once

#include <string>
#include <typeinfo>

namespace Kelvo::ResourcePool {

class InvalidCastError : public std::bad_cast {
  public:
    explicit InvalidCastError(std::string message) : _message(std::move(message)) {}
    const char* what() const noexcept override { return _message.c_str(); }

  private:
    std::string _message;
};

}  // namespace Kelvo::ResourcePool
