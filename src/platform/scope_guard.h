#pragma once
#include <exception>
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

// Runs a function when the scope is left by an exception only: what a handler
// abandoned by a run-time error must put back, where its normal end leaves
// things as they are.
template <typename F>
class OnUnwind {
 public:
  explicit OnUnwind(F fn) : fn_(std::move(fn)), uncaught_before_(std::uncaught_exceptions()) {}
  ~OnUnwind() {
    if (std::uncaught_exceptions() > uncaught_before_) fn_();
  }
  OnUnwind(const OnUnwind&) = delete;
  OnUnwind& operator=(const OnUnwind&) = delete;

 private:
  F fn_;
  int uncaught_before_;
};

}  // namespace plat
