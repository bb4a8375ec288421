// The one instance per folder (see Instance.h).
#include "platform/vcl/Instance.h"

#include <QCryptographicHash>
#include <QSocketNotifier>
#include <QWidget>

#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/Charset.h"
#include "platform/vcl/Forms.h"

namespace {

// "\0BarLabel-<uid>-<hash of the folder's real path>": an abstract name, no file.
sockaddr_un ClaimAddress(const AnsiString& folder, socklen_t& length) {
  const AnsiString path = Cp936ToUtf8(folder);
  char real[PATH_MAX];
  const QByteArray canonical = realpath(path.c_str(), real) ? QByteArray(real) : QByteArray(path.c_str());
  const QByteArray hash = QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex().left(40);
  const AnsiString name = "BarLabel-" + IntToStr(getuid()) + "-" + hash.toStdString();
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path + 1, name.data(), name.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return addr;
}

// The user of the process at the other end of a connected socket.
bool PeerIsThisUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

// A later start knocked: bring the main form to the front, if it is this user's.
void Answer(int server) {
  const int fd = accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  const bool ours = PeerIsThisUser(fd);
  close(fd);
  if (!ours) return;
  if (TCustomForm* form = Application->MainForm()) {
    if (QWidget* w = form->HandleAllocated() ? form->Widget() : nullptr)
      w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    form->Show();
  }
}

}  // namespace

bool ClaimInstance(const AnsiString& folder) {
  socklen_t length = 0;
  const sockaddr_un addr = ClaimAddress(folder, length);
  // A holder that has just ended, or one that binds but does not listen yet, refuses the
  // connection for a moment: try again for about a second.
  for (int attempt = 0; attempt < 50; ++attempt) {
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (server < 0) return true;  // no claim to be had: run
    if (bind(server, reinterpret_cast<const sockaddr*>(&addr), length) == 0 &&
        listen(server, 8) == 0) {
      // Held to the end of the process; the notifier lives as long.
      auto* notifier = new QSocketNotifier(server, QSocketNotifier::Read);
      QObject::connect(notifier, &QSocketNotifier::activated, [server] { Answer(server); });
      return true;
    }
    close(server);

    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0) return true;
    if (connect(client, reinterpret_cast<const sockaddr*>(&addr), length) == 0) {
      const bool ours = PeerIsThisUser(client);
      close(client);
      return !ours;
    }
    close(client);
    const timespec pause{0, 20 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  return true;
}
