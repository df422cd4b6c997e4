// The main window's offer to make the discs of one game a single file to play: a playlist
// beside them, which the emulators that take one change discs from.

#include <utility>

#include "core/core.h"
#include "core/file_access.h"
#include "core/shown_text.h"
#include "main_window.h"
#include "notice_bar.h"

namespace valmora {

void MainWindow::OfferPlaylistForDiscs(const QString& file) {
  std::optional<DiscSet> set = FindDiscSet(file.toStdString());
  const bool same_set = set && m_offered_disc_set && set->playlist == m_offered_disc_set->playlist;
  if (same_set) {
    return;
  }
  noticeBar->WithdrawOffer();
  m_offered_disc_set.reset();
  if (!set || m_core->Choices().WasPlaylistOffered(set->playlist)) {
    return;
  }
  // Remembered as soon as it is seen: closing the band declines it for good.
  m_core->RememberPlaylistOffer(set->playlist);
  const std::string playlist_name = Utf8FromPath(PathFromUtf8(set->playlist).filename());
  noticeBar->Offer(QString::fromStdString(m_core->Messages().Format(
      rsofrecerlistadiscos, {std::to_string(set->discs.size()), Quoted(playlist_name)})));
  m_offered_disc_set = std::move(set);
}

void MainWindow::WriteOfferedPlaylist() {
  if (!m_offered_disc_set) {
    return;
  }
  const DiscSet set = *std::exchange(m_offered_disc_set, std::nullopt);
  std::string reason;
  // A playlist made meanwhile is the user's: chosen as it is, never written over.
  if (!IsExistingFile(set.playlist) && !WritePlaylist(set, reason)) {
    noticeBar->Tell(QString::fromStdString(m_core->Messages().Format(
                        rsnosepuedeescribirlistadiscos, {Quoted(set.playlist), reason})),
                    true);
    return;
  }
  ChooseFileToPlay(QString::fromStdString(set.playlist));
}

}  // namespace valmora
