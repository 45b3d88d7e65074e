// Exceptions of the platform layer: each knows the class name that the last-resort handler prints.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Catch it by reference: a copy made as Error would lose the derived className(). A handler for
// std::exception placed ahead of one for Error would take these too, and the class name would not
// be printed.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    virtual const char* className() const noexcept { return "Exception"; }
};

// #Name turns the class name itself into the string, so the two cannot drift apart. The inherited
// constructors take the message.
#define ENGINE_DECLARE_ERROR(Name)                                                                                     \
    class Name : public Error {                                                                                        \
    public:                                                                                                            \
        using Error::Error;                                                                                            \
        const char* className() const noexcept override { return #Name; }                                              \
    };

// No semicolon follows these uses, since the macro's text already ends the class with one.
ENGINE_DECLARE_ERROR(EBitmapLoadingFailed)
ENGINE_DECLARE_ERROR(EBitmapSavingFailed)
ENGINE_DECLARE_ERROR(EFCreateError)
ENGINE_DECLARE_ERROR(EArgumentOutOfRangeException)

#undef ENGINE_DECLARE_ERROR

} // namespace engine
