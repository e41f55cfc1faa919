// A text question whose document element asks for an edit mask or for a
// list of ready-made answers kept in a file beside the questionnaire.
#include "entry/shell/tfoprinc.h"

#include "entry/screens/listereponses.h"
#include "entry/screens/tmaskedit.h"
#include "platform/messagebox.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/questions/tdvtexte.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// The list of ready-made answers, one a line; a list file missing is looked
// for under the name without its last character (".P000" then ".P00"), and
// the list is empty when neither is there.
QStringList ListeTexteDocument(const QString& fichier)
{
    QString nom = fichier;
    if (!ListeReponsesPresente(nom))
        nom.chop(1);
    if (!ListeReponsesPresente(nom))
        return {};
    return LitListeReponses(nom);
}

} // namespace

// Returns true only when the lists of answers are on screen. False does not mean nothing changed:
// the mask branch has by then swapped the fields, and the list branch has shown Edit1.
bool TFoPrinc::PresetTexteDocument(TVultarQuestion* Q, const TDVTexte& Element)
{
    // One of these flags is enough to leave the element's mask unused.
    const bool liste = Element.Presence() || Element.UseFichierAideSaisie() || Element.AjoutAutorise() ||
                       Element.FctQuestion();
    if (!liste) {
        const QString masque = Element.FormattageTexte();
        // A mask starting with the separator has no pattern before it, so the plain field is kept.
        if (masque.isEmpty() || masque.startsWith(QLatin1Char(';')))
            return false;
        for (auto [edit, masquee] : {std::pair{Edit1, MaskEdit1}, std::pair{Edit2, MaskEdit2}}) {
            // The masked field takes the exact place of the plain one, which is hidden just after.
            masquee->setGeometry(edit->geometry());
            masquee->SetEditMask(masque + QStringLiteral(";1;_"));
            masquee->SetTexte(Q->GetAsString());
            masquee->show();
        }
        for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Memo1, Memo2})
            w->hide();
        PaBasDroite->setText(Q->Information2() + QStringLiteral(" avec comme masque : ") + masque);
        return false;
    }

    Memo1->hide();
    MaskEdit1->hide();
    Edit1->show();
    // Question 12 of "etude.xyz" gives the base "etude0012", to which a ".Pnnn" ending is added.
    const QString base =
        ChangeFileExt(FParam->Nom(), QString()) + QStringLiteral("%1").arg(FQuestion, 4, 10, QLatin1Char('0'));
    QString fichier;
    if (Element.FctQuestion()) {
        QString chiffres = Element.VarP().trimmed();
        qint32 debut = 0;
        // Keeps the first run of digits only: "Q12_3" gives 12. Without a digit the conversion
        // fails and the ".P000" list is used.
        while (debut < chiffres.size() && !chiffres.at(debut).isDigit())
            ++debut;
        qint32 fin = debut;
        while (fin < chiffres.size() && chiffres.at(fin).isDigit())
            ++fin;
        chiffres = chiffres.mid(debut, fin - debut);
        bool ok = false;
        const qint32 n = chiffres.toInt(&ok);
        if (!ok) {
            fichier = base + QStringLiteral(".P000");
        } else if (TVultarQuestion* source = FParam->GetQuestion(n)) {
            // The list depends on the answer to another question: an answer of 7 reads ".P007".
            // Three is a minimum width, so 1234 gives ".P1234".
            fichier = base + QStringLiteral(".P%1").arg(source->GetAsInteger(), 3, 10, QLatin1Char('0'));
        } else {
            // The file name stays empty here, so ChangeDeQuestion will write no list back.
            LeMessageParle(QStringLiteral("Erreur dans le numéro de la question"),
                           QStringLiteral("Saisie pour Vultar 7"), MB_OK);
        }
    } else if (Element.AfficherListe() || Element.Presence()) {
        fichier = base + QStringLiteral(".P000");
    }
    // UseFichierAideSaisie or AjoutAutorise alone reaches this point with nothing to show, which
    // also resets the choice flags below.
    const bool montre = Element.AfficherListe() || Element.Presence() || Element.FctQuestion();
    ChoixAjoute = montre && Element.AjoutAutorise();
    // lb_ChoixDblClick relies on this: a single choice replaces the text and moves on, otherwise
    // choices are joined with " / ".
    ChoixUnique = montre && !Element.TypeMultiple();
    ChoixMarque = false;
    if (!montre)
        return false;
    // Holds the full name even when the list is read under the shortened one.
    ChoixSauve = fichier;
    const QStringList choix = ListeTexteDocument(fichier);
    for (QListWidget* l : {lb_Choix, lb_Choix2}) {
        l->clear();
        l->addItems(choix);
        l->show();
    }
    PlaceListesChoix();
    return true;
}
