// The German hyphenation dictionary as the build packed it (made by
// tools/make_hyphen_pack.cpp), in the program's read-only data.
    .section .rodata
    .balign 16
    .globl menolux_german_hyphen_pack
menolux_german_hyphen_pack:
    .incbin MENOLUX_HYPHEN_PACK
    .globl menolux_german_hyphen_pack_end
menolux_german_hyphen_pack_end:
    .section .note.GNU-stack,"",%progbits
