/*
 * Stands scripted answers in for dialogs. Each constructor installs handlers that capture the
 * object and keeps the ones they replace; the destructor puts those back. A handler logs the
 * request first, then takes the front of a queue that the Answer methods fill at the back. Two
 * objects of one class must be destroyed in reverse order of creation, since each reinstates what
 * it found.
 */
#include "platform/scripteddialogs.h"

// FPrevious is declared last in the class, so the queue and the log already exist when the handler
// goes in.
ScriptedMessageBoxes::ScriptedMessageBoxes()
    : FPrevious(SetMessageBoxHandler([this](const MessageBoxRequest& request) { return Show(request); }))
{
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    SetMessageBoxHandler(std::move(FPrevious));
}

ScriptedMessageBoxes& ScriptedMessageBoxes::Answer(qint32 buttonId)
{
    // Answers queue up by chaining: after Answer(6).Answer(7) the first box returns 6, the second
    // 7, and a third its default button, with Unanswered() at 1.
    FAnswers.push_back(buttonId);
    return *this;
}

QStringList ScriptedMessageBoxes::Texts() const
{
    QStringList texts;
    for (const MessageBoxRequest& request : FLog)
        texts.append(request.Text);
    return texts;
}

qint32 ScriptedMessageBoxes::Show(const MessageBoxRequest& request)
{
    FLog.append(request);
    if (FAnswers.empty()) {
        ++FUnanswered;
        return DefaultMessageBoxButton(request.Flags);
    }
    const qint32 answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}

ScriptedFileDialogs::ScriptedFileDialogs()
    : FPrevious(SetFileDialogHandler([this](const FileDialogRequest& request) { return Show(request); }))
{
}

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    SetFileDialogHandler(std::move(FPrevious));
}

ScriptedFileDialogs& ScriptedFileDialogs::Answer(const QString& fileName)
{
    FAnswers.push_back(fileName);
    return *this;
}

QString ScriptedFileDialogs::Show(const FileDialogRequest& request)
{
    FLog.append(request);
    if (FAnswers.empty()) {
        ++FUnanswered;
        // Same result as a queued empty name, but only this path counts as unanswered.
        return QString();
    }
    QString answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}

ScriptedColorFontDialogs::ScriptedColorFontDialogs()
    : FPreviousColor(SetColorDialogHandler([this](TColor& couleur) {
          // Logged before the answer overwrites it, so the log holds the starting colour.
          FColorLog << couleur;
          if (FColors.empty())
              return false;
          // Copied out, because pop_front destroys the queued element.
          const std::optional<TColor> choix = FColors.front();
          FColors.pop_front();
          // Cancel leaves the caller's colour as it was.
          if (!choix)
              return false;
          couleur = *choix;
          return true;
      })),
      FPreviousFont(SetFontDialogHandler([this](TFont& police) {
          FFontLog << police;
          if (FFonts.empty())
              return false;
          const std::optional<TFont> choix = FFonts.front();
          FFonts.pop_front();
          if (!choix)
              return false;
          police = *choix;
          return true;
      }))
{
}

ScriptedColorFontDialogs::~ScriptedColorFontDialogs()
{
    SetColorDialogHandler(std::move(FPreviousColor));
    SetFontDialogHandler(std::move(FPreviousFont));
}

ScriptedColorFontDialogs& ScriptedColorFontDialogs::AnswerColor(std::optional<TColor> couleur)
{
    FColors.push_back(couleur);
    return *this;
}

ScriptedColorFontDialogs& ScriptedColorFontDialogs::AnswerFont(std::optional<TFont> police)
{
    FFonts.push_back(police);
    return *this;
}

ScriptedCochesDialogs::ScriptedCochesDialogs()
    : FPrevious(SetCochesDialogHandler([this](const QString& titre, const QString& texte,
                                              const QStringList& elements, QList<int>& coches) {
          FLog << Demande{titre, texte, elements};
          // Ticks passed in are dropped first, so Cancel and an empty queue both leave the list
          // empty. With nothing queued the result is still true, unlike the colour and font
          // dialogs.
          coches.clear();
          if (FAnswers.empty())
              return true;
          const std::optional<QList<int>> choix = FAnswers.front();
          FAnswers.pop_front();
          if (!choix)
              return false;
          coches = *choix;
          return true;
      }))
{
}

ScriptedCochesDialogs::~ScriptedCochesDialogs()
{
    SetCochesDialogHandler(std::move(FPrevious));
}

ScriptedCochesDialogs& ScriptedCochesDialogs::Answer(std::optional<QList<int>> coches)
{
    FAnswers.push_back(std::move(coches));
    return *this;
}
