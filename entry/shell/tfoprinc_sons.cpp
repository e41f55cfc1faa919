// The sounds played between questions: one when an answer is accepted and
// the window moves on, another when an answer is refused.
#include "entry/shell/tfoprinc.h"

#include "entry/options/toptiondocvultar.h"
#include "platform/mediaplayer.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"

namespace {

// A sound is only a comfort: whatever goes wrong with it, entry goes on.
void JoueSonEntreQuestions(TMediaPlayer* lecteur, const TOptionDocVultar* o, bool accepte)
{
    if (lecteur == nullptr || o == nullptr || !o->JouerSonEntreQuestion)
        return;
    try {
        lecteur->Close();
        const QString fichier = accepte ? o->FichierSonOkInterQuestion : o->FichierSonBadInterQuestion;
        if (!FileExists(fichier))
            return;
        lecteur->SetFileName(fichier);
        lecteur->Open();
        lecteur->SetWait(false);
        lecteur->Play();
    } catch (...) {
    }
}

} // namespace

void TFoPrinc::JoueSonOK()
{
    JoueSonEntreQuestions(
        MP1, FLaListeDeNode ? dynamic_cast<TOptionDocVultar*>(FLaListeDeNode->ParametresVultar()) : nullptr, true);
}

void TFoPrinc::JoueSonErreur()
{
    JoueSonEntreQuestions(
        MP1, FLaListeDeNode ? dynamic_cast<TOptionDocVultar*>(FLaListeDeNode->ParametresVultar()) : nullptr, false);
}
