// A bind mount of one test directory onto another, in a mount namespace of the test process's
// own, so that nothing is left mounted on the machine when the process ends.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <string>

class BindMount {
 public:
  // False when the process may not have a mount namespace of its own (not root): skip the test.
  static bool PrivateNamespace() {
    static const bool entered =
        unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return entered;
  }
  BindMount(const std::string& source, const std::string& target) : target_(target) {
    mounted_ = PrivateNamespace() && mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
  }
  ~BindMount() {
    if (mounted_) umount2(target_.c_str(), MNT_DETACH);
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;
  bool Mounted() const { return mounted_; }

 private:
  std::string target_;
  bool mounted_ = false;
};
