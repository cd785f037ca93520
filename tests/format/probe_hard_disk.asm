; A hard disk's first sector for the boot test: shows that it runs, with DL = 80h and the
; boot-drive marker set.
        bits 16
        org 7C00h
        xor ax, ax
        mov ds, ax
        cmp dl, 80h
        jne .marker
        mov byte [text + 7], 'L'
.marker:
        cmp byte [7DFDh], 80h
        jne .show
        mov byte [text + 8], 'K'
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
text:   db 'MBR OK --', 13, 10, 0
        times 510 - ($ - $$) db 0
        dw 0AA55h
