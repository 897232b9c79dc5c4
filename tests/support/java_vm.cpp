#include "tests/support/java_vm.h"

// Under the address sanitizer: the VM handles SIGSEGV itself (implicit null checks, safepoints),
// so the sanitizer must leave that signal to it, and the VM's own never-freed allocations are not
// this program's leaks. Without the sanitizer nothing reads these.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n"; }
// Under the thread sanitizer: the VM's threads synchronise in code the sanitizer cannot see into
// (its attach listener opens and closes a socket the main thread closes at the VM's end).
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libjvm.so\nrace:libjvm.so\nrace:libjava.so\n";
}

namespace test_support {

JavaVM* startJavaVM(const std::string& classDir) {
    std::string classPath = "-Djava.class.path=" + classDir;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return vm;
}

}  // namespace test_support
