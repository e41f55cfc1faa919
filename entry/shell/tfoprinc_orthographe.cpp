// Spell check of the typed answer, or of the editors of a table page, with
// every change the dialog makes carried into the right editor.
#include "entry/shell/tfoprinc.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/screens/moteurhunspell.h"
#include "entry/screens/tsaisietableauav.h"
#include "entry/screens/tspellingdialogform.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// The dialog's positions count 8-bit characters, which are the characters
// of the text submitted, one for one.
QString OrthoRemplace(const QString& texte, int p, int n, const QString& w)
{
    // Positions start at 0. In "chat noire", p = 5, n = 5 and "noir" keep "chat ", skip to
    // position 10 and give "chat noir". With n = 0 the word is inserted.
    return texte.left(p) + w + texte.mid(p + n);
}

// Joining and splitting must use this same text, and its two characters count in the dialog's
// positions: after a first line "ab", the second line starts at 4.
const QString kOrthoSautLigne = QStringLiteral("\r\n");

const QString SAucunDictionnaire =
    QStringLiteral("Aucun dictionnaire n'a été trouvé : la vérification de l'orthographe est impossible.");

} // namespace

// Built with backslashes, so it has to go through `ToNativePath` before it is used on disk, as
// `DossierDictionnairesTrouve` does.
QString TFoPrinc::DossierDictionnaires()
{
    return IncludeTrailingPathDelimiter(GetDossierCorrecteur()) + QStringLiteral("SpellCheck\\FRA\\");
}

// Returns the static list itself, so a change made by a caller lasts for later searches. The order
// of the folders is their priority.
QStringList& TFoPrinc::DossiersDictionnairesSysteme()
{
    // Where the system's packages put the Hunspell dictionaries.
    static QStringList dossiers{QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts"),
                                QStringLiteral("/usr/share/myspell")};
    return dossiers;
}

QString TFoPrinc::DossierDictionnairesTrouve()
{
    // The program's own folder wins; the system's French dictionary otherwise.
    const QString programme = ToNativePath(DossierDictionnaires());
    // The folder's existence is enough here; its contents are not examined.
    if (QDir(programme).exists())
        return programme;
    for (const QString& dossier : DossiersDictionnairesSysteme())
        for (const char* nom : {"fr_FR", "fr"}) {
            const QString base = QDir(dossier).filePath(QString::fromLatin1(nom));
            // Hunspell needs both the affix file and the word list, so half a pair is passed over.
            // "fr_FR" is tried before "fr" within a folder, and both before the next folder.
            if (QFile::exists(base + QStringLiteral(".aff")) && QFile::exists(base + QStringLiteral(".dic")))
                return IncludeTrailingPathDelimiter(dossier);
        }
    return {};
}

// To be called once per window: each further call would add connections, and one click would then
// start the check several times.
void TFoPrinc::ConnecteOrthographe()
{
    if (QAction* a = Action(QStringLiteral("Orthographe")))
        connect(a, &QAction::triggered, this, Garde([this] { OrthographeExecute(); }));
    connect(sb_Orth, &QPushButton::clicked, this, Garde([this] { OrthographeExecute(); }));
}

// Leaves `LeCorrecteur` null when no dictionary is found or the setup raises an `Exception`.
// `OrthographeExecute` takes that null as its sign to warn the operator, so the opening itself
// goes on without a message.
void TFoPrinc::CreeCorrecteur()
{
    // The dialog goes before the engine because it was given a plain pointer to it.
    LeCorrecteur.reset();
    FMoteurOrthographe.reset();
    const QString dossier = DossierDictionnairesTrouve();
    if (dossier.isEmpty())
        return;
    try {
        FMoteurOrthographe = std::make_unique<TMoteurHunspell>();
        LeCorrecteur = std::make_unique<TSpellingDialogForm>(FMoteurOrthographe.get(), this);
        LeCorrecteur->InitPathDictionnaire(dossier, QStringLiteral("FRA"));
        // Any request for text is cancelled: the text to check comes only from the `Check` calls
        // in `OrthographeExecute`.
        LeCorrecteur->OnGetCheckText = [](TSpellingDialogForm&, void*&, void*, QString&, bool& Cancel) {
            Cancel = true;
        };
        LeCorrecteur->ProblemWordEdit->setReadOnly(true);
        LeCorrecteur->hide();
    } catch (const Exception&) {
        LeCorrecteur.reset();
        FMoteurOrthographe.reset();
    }
}

void TFoPrinc::OrthographeExecute()
{
    if (!LeCorrecteur) {
        ShowMessageBox(SAucunDictionnaire, SCaptionSaisie, MB_OK | MB_ICONWARNING);
        return;
    }
    sb_Orth->setDown(false);
    try {
        if (Nb2->currentIndex() == PageTableau && SaisieTableau2) {
            LesLignesCoor.clear();
            for (QWidget* w : SaisieTableau2->ListeDesComposants) {
                auto* e = qobject_cast<QLineEdit*>(w);
                // A component that is not a line editor still gets a line, a single space, so that
                // line i always belongs to component i.
                LesLignesCoor << (e ? e->text() : QStringLiteral(" "));
            }
            // The change is made in the joined text, then split back. With "ab" and "cd", p = 4, n
            // = 2 and "xyz" give "ab" and "xyz". `LesLignesCoor` keeps the result, so the next
            // change applies to text that includes this one.
            LeCorrecteur->OnChangeWord = [this](TSpellingDialogForm&, int p, int n, const QString& w, void*) {
                LesLignesCoor =
                    OrthoRemplace(LesLignesCoor.join(kOrthoSautLigne), p, n, w).split(kOrthoSautLigne);
                const QList<QWidget*>& editeurs = SaisieTableau2->ListeDesComposants;
                // Bounded by both sizes, since a replacement containing a line break would change
                // the number of lines.
                for (int i = 0; i < editeurs.size() && i < LesLignesCoor.size(); ++i)
                    if (auto* e = qobject_cast<QLineEdit*>(editeurs.at(i))) {
                        e->setText(LesLignesCoor.at(i));
                        SaisieTableau2->EditTextChange(e);
                    }
            };
            LeCorrecteur->Check(LesLignesCoor.join(kOrthoSautLigne), nullptr);
        } else {
            QLineEdit* edit = NouvelAffichage ? Edit2 : Edit1;
            // Set anew at each run, or a handler left by a table page would receive the changes.
            // It rereads the editor each time, so successive corrections add up.
            LeCorrecteur->OnChangeWord = [edit](TSpellingDialogForm&, int p, int n, const QString& w, void*) {
                edit->setText(OrthoRemplace(edit->text(), p, n, w));
            };
            LeCorrecteur->Check(edit->text(), nullptr);
        }
    } catch (const Exception& e) {
        ShowMessageBox(e.Message(), SCaptionSaisie, MB_OK | MB_ICONERROR);
    }
    sb_Orth->setDown(false);
}
