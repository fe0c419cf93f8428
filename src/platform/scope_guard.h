#pragma once
#include <utility>

namespace plat {

// Restores a variable when the scope ends, however it ends: a handler abandoned
// by a run-time error must not leave a guard flag set.
template <typename T>
class RestoreOnExit {
 public:
  explicit RestoreOnExit(T& var) : var_(var), saved_(var) {}
  RestoreOnExit(T& var, T value_now) : var_(var), saved_(var) { var_ = std::move(value_now); }
  ~RestoreOnExit() { var_ = saved_; }
  RestoreOnExit(const RestoreOnExit&) = delete;
  RestoreOnExit& operator=(const RestoreOnExit&) = delete;

 private:
  T& var_;
  T saved_;
};

// Runs a function when the scope ends.
template <typename F>
class OnScopeExit {
 public:
  explicit OnScopeExit(F fn) : fn_(std::move(fn)) {}
  ~OnScopeExit() {
    if (armed_) fn_();
  }
  void Dismiss() { armed_ = false; }
  OnScopeExit(const OnScopeExit&) = delete;
  OnScopeExit& operator=(const OnScopeExit&) = delete;

 private:
  F fn_;
  bool armed_ = true;
};

}  // namespace plat
