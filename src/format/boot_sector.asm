; The boot sector that spb writes onto every floppy: 512 bytes, loaded by the BIOS at 0000:7C00.
; The BPB carries the 1.44 MB values; spb puts the values of the format it writes there.
;
; A system disk (IBMBIO.COM or IO.SYS as the first root entry) is started; any other disk hands
; over to the hard disk's first sector; when that fails too, the user is told and a key restarts
; the boot.

        cpu 8086
        bits 16
        org 7C00h

BUFFER          equ 0500h       ; a root directory sector, or the hard disk's first sector
LOAD_SEGMENT    equ 0070h       ; the system file runs at 0070:0000
TRAMPOLINE      equ 0700h       ; copies the hard disk's sector over this one and jumps to it
DPT_VECTOR      equ 1Eh * 4     ; interrupt vector 1Eh: the diskette parameter table
; The system file may fill memory up to this boot sector, no further.
MAX_LOAD        equ (7C00h - LOAD_SEGMENT * 16) / 512
TRIES           equ 5

; Once running, the OEM name is not needed: its 8 bytes hold the variables (BP = 7C00h).
OLD_VECTOR      equ 03h         ; the BIOS diskette parameter table, offset and segment
DATA_START      equ 07h         ; first sector of the data area
SECTORS_LEFT    equ 09h         ; of the current read_sectors call

start:
        jmp short boot
        nop
        db '<ZK> 5.0'
bytes_per_sector:       dw 512
sectors_per_cluster:    db 1
reserved_sectors:       dw 1
fat_count:              db 2
root_entries:           dw 224
total_sectors:          dw 2880
media:                  db 0F0h
sectors_per_fat:        dw 9
sectors_per_track:      dw 18
heads:                  dw 2
hidden_sectors:         dw 0
; Diskette parameters for the boot: a byte of 0 keeps the BIOS value.
disk_parameters:        db 0DFh, 0, 0, 0, 12h, 0, 0, 0, 0, 01h, 0

%define BPB(field) bp + (field - start)

boot:
%if $ - start != 29h
%error "the boot code must start at offset 29h"
%endif
        cli
        xor ax, ax
        mov ss, ax
        mov sp, 7C00h
        mov bp, sp
        mov ds, ax
        mov es, ax
        sti
        cld

        ; 1. Our diskette parameter table: the BIOS table where ours holds 0.
        mov si, DPT_VECTOR
        lea di, [bp + OLD_VECTOR]
        movsw
        movsw
        mov di, disk_parameters
        mov cx, 11
        lds si, [bp + OLD_VECTOR]
.merge: lodsb
        cmp byte [es:di], 0
        jne .keep
        mov [es:di], al
.keep:  inc di
        loop .merge
        push es
        pop ds
        mov word [DPT_VECTOR], disk_parameters
        mov [DPT_VECTOR + 2], ds

        ; 2. Root directory and data area.
        mov al, [BPB(fat_count)]
        cbw
        mul word [BPB(sectors_per_fat)]
        add ax, [BPB(hidden_sectors)]
        add ax, [BPB(reserved_sectors)]
        push ax                         ; the root directory's first sector
        xchg ax, bx
        mov ax, [BPB(root_entries)]
        mov cl, 5
        shl ax, cl
        add ax, [BPB(bytes_per_sector)]
        dec ax
        cwd
        div word [BPB(bytes_per_sector)]
        add ax, bx
        mov [bp + DATA_START], ax

        ; 3. A system disk starts its system file.
        pop ax
        mov cx, 1
        mov bx, BUFFER
        call read_sectors
        mov si, name_ibmbio
        call first_entry_is
        je .system
        mov si, name_io
        call first_entry_is
        jne no_system
.system:
        mov ax, [BUFFER + 1Ch]          ; file size div 512 + 1, at most MAX_LOAD
        mov cl, 9
        shr ax, cl
        inc ax
        cmp word [BUFFER + 1Eh], 0
        jne .cap
        cmp ax, MAX_LOAD
        jbe .fits
.cap:   mov ax, MAX_LOAD
.fits:  xchg ax, cx
        mov ax, LOAD_SEGMENT
        mov es, ax
        xor bx, bx
        mov ax, [bp + DATA_START]
        call read_sectors
        mov ch, [BPB(media)]
        mov bx, [bp + DATA_START]
        xor dl, dl
        jmp LOAD_SEGMENT:0

        ; 4. No system: boot from the hard disk, once.
no_system:
        cmp byte [BPB(boot_marker)], 80h
        je error
        mov ax, 0201h
        mov cx, 0001h
        mov dx, 0080h
        mov bx, BUFFER
        call bios_read
        cmp word [BUFFER + 1FEh], 0AA55h
        jne error
        mov byte [BUFFER + boot_marker - start], 80h
        mov si, text_hard_disk
        call print
        mov si, trampoline
        mov di, TRAMPOLINE
        mov cx, trampoline_end - trampoline
        rep movsb
        mov si, BUFFER
        mov di, bp
        mov ch, 1                       ; CX = 256 words
        mov dl, 80h
        jmp 0:TRAMPOLINE

trampoline:
        rep movsw
        jmp 0:7C00h
trampoline_end:

        ; 6. Tell the user, put the BIOS table back, and boot again after a key.
error:
        mov si, text_error
        call print
        les ax, [bp + OLD_VECTOR]
        mov [DPT_VECTOR], ax
        mov [DPT_VECTOR + 2], es
        xor ax, ax
        int 16h
        int 19h

; ZF set when the first entry of the root directory sector in BUFFER has the name at SI.
first_entry_is:
        mov di, BUFFER
        mov cx, 11
        repe cmpsb
        ret

; Reads CX sectors of the floppy from logical sector AX on to ES:BX, a track side at a time.
read_sectors:
        xchg ax, si
        mov [bp + SECTORS_LEFT], cx
.next:  mov ax, si
        cwd
        div word [BPB(sectors_per_track)]
        mov cl, dl
        inc cx                          ; sector, from 1
        cwd
        div word [BPB(heads)]
        mov ch, al                      ; cylinder
        mov dh, dl                      ; head
        xor dl, dl                      ; drive A:
        mov al, [BPB(sectors_per_track)] ; the rest of this track side, at most what is left
        sub al, cl
        inc ax
        cmp al, [bp + SECTORS_LEFT]
        jbe .count
        mov al, [bp + SECTORS_LEFT]
.count: mov ah, 02h
        call bios_read
        cbw
        add si, ax
        sub [bp + SECTORS_LEFT], ax
        mov cl, 9
        shl ax, cl
        add bx, ax
        cmp word [bp + SECTORS_LEFT], 0
        jne .next
        ret

; 5. INT 13h with AX, BX, CX, DX and ES as given, tried up to five times with a reset between
; the tries; a time-out gives up at once. Returns only on success, with AX as given.
bios_read:
        mov di, TRIES
.try:   push ax
        int 13h
        jnc .done
        cmp ah, 80h
        je error
        xor ax, ax
        int 13h
        pop ax
        dec di
        jnz .try
        jmp error
.done:  pop ax
        ret

; 7. Prints the text at SI through the BIOS teletype, up to and including its line feed.
print:  lodsb
        push ax
        mov ah, 0Eh
        mov bx, 0007h
        int 10h
        pop ax
        cmp al, 10
        jne print
        ret

%if $ - start > 1A5h
%error "the boot code does not fit between 29h and 1A4h"
%endif
        times 1A5h - ($ - start) db 0

text_hard_disk: db 'Booten von Festplatte ...', 13, 10
text_error:     db 'Fehler beim Booten - Taste dr', 81h, 'cken', 7, 13, 10
name_io:        db 'IO      SYS'
name_ibmbio:    db 'IBMBIO  COM'
                dw 0
boot_marker:    db 0
                dw 0AA55h

%if $ - start != 512
%error "the boot sector must be 512 bytes"
%endif
