// Starts the one Java VM a test process may hold, for the tests that talk to Java through JNI.
#pragma once

#include <jni.h>

#include <string>

namespace test_support {

// A VM with `classDir` as its class path, -Xcheck:jni (the VM checks every JNI call and prints a
// "WARNING" on standard output for a misuse it lets pass) and -Xrs; nullptr when it cannot start.
JavaVM* startJavaVM(const std::string& classDir);

}  // namespace test_support
