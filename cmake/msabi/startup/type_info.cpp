// What the compiler's type descriptors need of type_info: its vftable, whose one slot is the
// scalar deleting destructor, and the list of names that type_info::name() builds, which the
// module frees when it is unloaded.
#include <typeinfo>

extern "C" {
__type_info_node __type_info_root_node{};
__declspec(dllimport) void __cdecl __std_type_info_destroy_list(__type_info_node*);

// Type descriptors are static data, never destroyed: the slot has nothing to do.
void* __cdecl velto_msabi_type_info_deleting_destructor(void* self, unsigned) {
    return self;
}
}

__asm__(R"(
    .section .rdata,"dr"
    .globl "??_7type_info@@6B@"
    .p2align 3
"??_7type_info@@6B@":
    .quad velto_msabi_type_info_deleting_destructor
)");

namespace {

// Frees the names when the module's static objects are destroyed.
struct TypeNameList {
    TypeNameList() = default;
    TypeNameList(const TypeNameList&) = delete;
    TypeNameList& operator=(const TypeNameList&) = delete;
    ~TypeNameList() { __std_type_info_destroy_list(&__type_info_root_node); }
};
TypeNameList typeNameList;

}  // namespace
