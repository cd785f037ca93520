// The ARJ environment variable ARJ_SW: switches taken out of it into the session, and its dialog.
#pragma once

namespace shell {

// Derives method, work directory, CRC test, subdirectories, self-extracting mode and password mode
// from Session.ArjSwValue (taking -jt and -r out of it) and publishes ARJ_SW.
void ApplyArjSw();

// The dialog over ArjSwValue (menu 2/6); a confirmed value goes through ApplyArjSw.
void EditArjSw();

}  // namespace shell
