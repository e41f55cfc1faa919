// The print commands of the application menu that open their dialogs, and
// the telephone-session commands kept for their shortcuts.
#include "entry/shell/tfoprinc.h"

#include "base/tlistint.h"
#include "entry/shell/tlistequestionimpr.h"
#include "entry/shell/ttrifichereponse.h"
#include "questionnaire/tvultarparam.h"

#include <QAction>

// Ties four menu actions to their handlers, each passed through Garde. The sheet dialog takes the
// print options as they are checked when it opens, while the settings dialog edits
// ListeDesQuestionsImprimable, the question numbers ImprimeFicheCommande hands to the printing.
void TFoPrinc::ConnecteCommandesImpression()
{
    connect(Action(QStringLiteral("ImprimerLaFicheSaisie1")), &QAction::triggered, this,
            Garde([this] { Imprimerlafichesaisie1Click(); }));
    connect(Action(QStringLiteral("ParametresImpression1")), &QAction::triggered, this,
            Garde([this] { Prsentation2Click(); }));
    connect(Action(QStringLiteral("ArretEnCours1")), &QAction::triggered, this,
            Garde([this] { Arretencours1Click(); }));
    connect(Action(QStringLiteral("Pause1")), &QAction::triggered, this, Garde([this] { Pause1Click(); }));
}

void TFoPrinc::Imprimerlafichesaisie1Click()
{
    TTriFicheReponse dialogue(this, this);
    dialogue.Execute(Action(QStringLiteral("ImprimeCorrige1"))->isChecked(),
                     Action(QStringLiteral("ImprimeScore1"))->isChecked(), 1, LeFichier(), Saisie(),
                     Action(QStringLiteral("ImprimeScore201"))->isChecked());
}

void TFoPrinc::Prsentation2Click()
{
    if (!FParam)
        return;
    // An empty list is filled with every number up to NbVraiChamps(), so 3 gives 1, 2, 3; this
    // stays even when the dialog is cancelled.
    if (ListeDesQuestionsImprimable.isEmpty())
        for (qint32 q = 1; q <= FParam->NbVraiChamps(); ++q)
            ListeDesQuestionsImprimable << q;
    // The dialog gets a copy, so cancelling leaves the member's selection as it was.
    TListInt liste;
    for (qint32 q : ListeDesQuestionsImprimable)
        liste.Add(q);
    TListeQuestionImpr dialogue(this, this);
    if (dialogue.Execute(FParam.get(), liste)) {
        // Cleared first because the loop appends; the order of liste is kept.
        ListeDesQuestionsImprimable.clear();
        for (int i = 0; i < liste.Count(); ++i)
            ListeDesQuestionsImprimable << liste.GetEntier(i);
    }
}
