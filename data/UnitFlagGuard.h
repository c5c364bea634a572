#pragma once
// Sets a flag for the length of an operation and clears it when the operation ends, also on an early
// return or an exception.

namespace cubrix {

class TFlagGuard {
  public:
    explicit TFlagGuard(bool& flag) : Flag(flag) { Flag = true; }
    ~TFlagGuard() { Flag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

  private:
    bool& Flag;
};

} // namespace cubrix
