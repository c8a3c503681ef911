#pragma once
// Typing a password on a terminal without showing it.

namespace velorin {

// While it lives, a terminal behind the file descriptor does not echo what is typed (a line break still shows,
// so that the next output starts on a new line); nothing happens when the descriptor is no terminal. Its end
// restores the terminal's setting, and so does an end by a signal (Ctrl+C, hang-up, kill, abort), which then
// goes on as it would have. One at a time.
class TSkrytyVstup
{
public:
    explicit TSkrytyVstup(int fd);
    ~TSkrytyVstup();
    TSkrytyVstup(const TSkrytyVstup&) = delete;
    TSkrytyVstup& operator=(const TSkrytyVstup&) = delete;

    // The echo was turned off (the descriptor is a terminal).
    bool Skryto() const { return m_skryto; }

private:
    bool m_skryto = false;
};

} // namespace velorin
