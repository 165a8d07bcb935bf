// __chkstk, which the compiler calls before it reserves a frame larger than a page: it touches
// each page of the new frame from the top down, so that the stack's guard page grows the stack
// page by page. RAX holds the frame's size; every other register is kept.
__asm__(R"(
    .text
    .globl __chkstk
    .p2align 4
__chkstk:
    pushq %rcx
    pushq %rax
    leaq 24(%rsp), %rcx
    cmpq $0x1000, %rax
    jb 2f
1:
    subq $0x1000, %rcx
    testq %rcx, (%rcx)
    subq $0x1000, %rax
    cmpq $0x1000, %rax
    ja 1b
2:
    subq %rax, %rcx
    testq %rcx, (%rcx)
    popq %rax
    popq %rcx
    retq
)");
