/*
 * Translates in two steps from a failed host call to a message: DosErrorFromErrno reduces errno to
 * a DOS number, and DosErrorText turns such a number into its German text. Both are pure lookups
 * without state. Each nonzero number the first can return has its own text in the second.
 */
#include "dos/errors.h"

#include <cerrno>

#include "text/cp437.h"

namespace dos {

using namespace text::literals;

// Zero has no text and gives "Unbekannter Fehler" like the gaps in the numbering, for example 14,
// so a caller has to test for success before asking for a text.
std::string_view DosErrorText(int number) {
  switch (number) {
    case 2: return "Datei nicht gefunden"_dos;
    case 3: return "Suchweg nicht gefunden"_dos;
    case 4: return "Zuviele Dateien geöffnet"_dos;
    case 5: return "Dateizugriff verweigert"_dos;
    case 6: return "Handle nicht definiert/ungültig"_dos;
    case 7: return "MCBs zerstört"_dos;
    case 8: return "Nicht genügend Speicher frei"_dos;
    case 9: return "Ungültige Speicherblockadresse"_dos;
    case 10: return "Ungültiges Environment"_dos;
    case 11: return "Ungültiges Format"_dos;
    case 12: return "Ungültiger Dateimodus"_dos;
    case 13: return "Ungültige Daten"_dos;
    case 15: return "Laufwerksnummer unzulässig"_dos;
    case 16: return "Standarddirectory nicht löschbar"_dos;
    case 17: return "Rename kann nicht kopieren"_dos;
    case 18: return "Keine weiteren Dateien"_dos;
    case 19: return "Schreibgeschützte Diskette"_dos;
    case 20: return "Unbekannte Einheit"_dos;
    case 21: return "Laufwerk nicht bereit"_dos;
    case 22: return "Unbekannter Befehl"_dos;
    case 23: return "CRC-Fehler"_dos;
    case 24: return "Fehlerhafte Länge der Aufrufstruktur"_dos;
    case 25: return "Seek-Fehler"_dos;
    case 26: return "Unbekannter Typ des Speichermediums"_dos;
    case 27: return "Sektor nicht gefunden"_dos;
    case 28: return "Drucker hat kein Papier"_dos;
    case 29: return "Schreibfehler"_dos;
    case 30: return "Lesefehler"_dos;
    case 31: return "Allgemeiner Fehler"_dos;
    case 35: return "Kein FCB verfügbar"_dos;
    case 80: return "Datei existiert bereits"_dos;
    case 100: return "Disketten/Festplatten-Lesefehler"_dos;
    case 101: return "Disketten/Festplatten-Schreibfehler"_dos;
    case 102: return "Dateivariable nicht zugeordnet"_dos;
    case 103: return "Datei ist nicht offen"_dos;
    case 104: return "Leseoperationen nicht erlaubt"_dos;
    case 105: return "Schreiboperationen nicht erlaubt"_dos;
    case 106: return "Ungültiges numerisches Format"_dos;
    // Numbers 150 to 162 run parallel to 19 to 31 at a distance of 131, so some texts appear
    // twice: 158 and 27 are both "Sektor nicht gefunden".
    case 150: return "Diskette ist schreibgeschützt"_dos;
    case 151: return "Peripheriegerät nicht bekannt"_dos;
    case 152: return "Laufwerk nicht betriebsbereit"_dos;
    case 153: return "Ungültiger DOS-Funktionscode"_dos;
    case 154: return "Prüfsummen-Fehler"_dos;
    case 155: return "Ungültiger Disk-Parameterblock"_dos;
    case 156: return "Kopf-Positionierungsfehler"_dos;
    case 157: return "Unbekanntes Sektorformat"_dos;
    case 158: return "Sektor nicht gefunden"_dos;
    case 159: return "Drucker nicht bereit"_dos;
    case 160: return "Schreibfehler"_dos;
    case 161: return "Lesefehler"_dos;
    case 162: return "Allgemeiner Fehler"_dos;
    default: return "Unbekannter Fehler"_dos;
  }
}

int DosErrorFromErrno(int hostErrno, bool pathMissing) {
  switch (hostErrno) {
    case 0: return 0;
    // pathMissing matters for ENOENT alone; callers that do not know which part is missing get 2.
    case ENOENT: return pathMissing ? 3 : 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    // DOS has one number for these refusals, so a directory that is not empty or is in use reads
    // as access denied.
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case EINVAL: return 13;
    case EXDEV: return 17;
    case EROFS: return 19;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return 21;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 29;
    case EIO: return 30;
    case EEXIST: return 80;
    // An errno without a case still gives a nonzero number, so a failure cannot pass for success.
    default: return 31;
  }
}

}  // namespace dos
