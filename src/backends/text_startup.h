#pragma once
// The text rasteriser's session: started once after the device exists,
// ended at shut-down after every font is closed.
namespace text_engine {

// True only on the call that started the session.
bool Initialize();
// Closes what still holds faces, then ends the session; harmless when
// nothing was started or when called twice.
void Shutdown();
// The name of a start-up status for the log.
const char* status_name(int status);

}  // namespace text_engine
