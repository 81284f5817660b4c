// The library's error codes, their messages and the error line on row 24.
#pragma once

#include <cstdint>

// 0 after a successful operation, else the code of the last failure.
extern int8_t LastError;

constexpr int8_t kErrTooManyFd = 3;
constexpr int8_t kErrNoSuchFd = 5;
constexpr int8_t kErrSyser = 8;
constexpr int8_t kErrTimeout = 9;
constexpr int8_t kErrLine = 10;
constexpr int8_t kErrTooManyWn = 11;
constexpr int8_t kErrNotFound = 13;
constexpr int8_t kErrNoMoreFiles = 17;
constexpr int8_t kErrUnknown = -1;

// The code for a system error number.
int8_t errmap(int system_error);
// The message for a code ("No such error code" for codes without one).
const char* errmessage(int code);
// Shows the message and where on row 24, waits for a key, clears the row.
void errshow(int code, const char* where);
