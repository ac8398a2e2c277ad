// The sound player, a library of its own: Qt Multimedia and the audio stack
// behind it are loaded the first time a sound plays, not at every start.
#include <QSoundEffect>
#include <QString>
#include <QUrl>

extern "C" Q_DECL_EXPORT void qv_play_sound(const QString* path)
{
    // One effect for the run: a new alert replaces the one still playing.
    static QSoundEffect* effect = nullptr;
    if (!path)
        return;
    if (!effect)
        effect = new QSoundEffect();
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(*path));
    effect->play();
}
