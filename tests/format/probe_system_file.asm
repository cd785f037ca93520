; A stand-in for IO.SYS: shows that the boot sector started it, and with which registers.
; Assembled by the boot test with -DMEDIA=... -DDATA_START=...
        bits 16
        org 0
        push cs
        pop ds
        cmp ch, MEDIA
        jne .bx
        mov byte [text + 7], 'M'
.bx:    cmp bx, DATA_START
        jne .dl
        mov byte [text + 8], 'D'
.dl:    or dl, dl
        jnz .show
        mov byte [text + 9], 'A'
.show:  mov si, text
.next:  lodsb
        or al, al
        jz .halt
        mov ah, 0Eh
        mov bx, 7
        int 10h
        jmp .next
.halt:  cli
        hlt
        jmp .halt
text:   db 'SYS OK ---', 13, 10, 0
        times 1200 db 90h           ; more than one sector, so the load spans sectors
        db 'END'
