/*
 * Walks the tags of a parsed HTML page once, gives each form field a survey question and writes
 * that question's name back into the tag. A TImportFormulaire supplies the questions: in creation
 * mode it makes them and puts them into the document, in update mode it hands out existing ones in
 * order. Update therefore depends on the page having its fields in the same order as the document
 * has its questions. After a creation, a last pass closes the choice questions with an empty
 * answer.
 */
#include "survey/scripts/importformulairehtml.h"

#include "base/format.h"
#include "base/t_tagparser.h"
#include "base/textfunctions.h"
#include "base/ttag.h"
#include "platform/tclassregistry.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/scripts/blocssousquestionnaire.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Stands in for a missing NAME, in braces: such a field is called {VIDE}.
const QString SImportVide = QStringLiteral("VIDE");

// The type is tested first so that a text item is not taken for a tag; the name matches in upper
// or lower case.
bool EstNomTag(const TTag* tag, const char* nom)
{
    return tag->TypeTag() == TTypeTag::ttTag && SameText(tag->Name(), QLatin1String(nom));
}

// Builds questions in creation mode, or walks the questions that follow the
// import element in update mode.
class TImportFormulaire
{
public:
    TImportFormulaire(TLDVNode& Document, TObjetDV* Position, bool MiseAJour)
        : FDocument(Document), FPosition(Position), FCourant(Position), FMiseAJour(MiseAJour)
    {
    }

    // The next answer-bearing element after the last one taken; null when
    // none is left.
    TObjetDV* Suivant()
    {
        // The document's last element is its closing question and is not handed out. FCourant
        // moves only on success, so once the questions run out further calls keep giving null.
        const int i = FDocument.GetNextObjDVBase(FCourant);
        if (i < 0 || i >= FDocument.Count() - 1)
            return nullptr;
        FCourant = FDocument.GetObjetDV(i);
        return FCourant;
    }

    // A new question of that class, placed before the position element (at
    // the end without one).
    TObjetDV* Nouvelle(const char* Classe, const QString& Libelle)
    {
        // A null result means the class could not be made or the insertion failed; callers then
        // leave the tag's NAME as it was.
        auto question = ClassesObjetsDV().Create(QLatin1String(Classe), &FDocument, Libelle);
        if (!question)
            return nullptr;
        question->SetLibelle(Libelle);
        question->SetFieldName(Libelle);
        // Taken before the move, which leaves the unique_ptr empty; the document owns the question
        // afterwards.
        TObjetDV* q = question.get();
        if (FPosition) {
            // The position is looked up again for each question because every insertion pushes it
            // back. With the position at index 5, the first question goes in at 5 and the next at
            // 6, which keeps page order.
            const int ici = FDocument.IndexOfDVObjet(FPosition);
            if (ici < 0 || !FDocument.Insert(ici, std::move(question), ici))
                return nullptr;
        } else if (FDocument.AddBeforeEmptyODV(std::move(question)) < 0) {
            return nullptr;
        }
        // Comes before the return because callers build field names from the question's number
        // straight away.
        FDocument.Maj();
        return q;
    }

    void AjouteReponse(TObjetDV* Question, const QString& Libelle)
    {
        auto reponse = ClassesObjetsDV().Create(QStringLiteral("TDVReponse"), &FDocument, Libelle);
        if (!reponse)
            return;
        reponse->SetLibelle(Libelle);
        FDocument.AddChild(Question, std::move(reponse));
    }

    TLDVNode& FDocument;
    TObjetDV* FPosition;
    // Where the update walk stands; it starts at the position element, which is itself not handed
    // out.
    TObjetDV* FCourant;
    bool FMiseAJour;
    // Radio groups already met, by field name.
    QHash<QString, TObjetDV*> FGroupes;
};

// The text of the first text item after the tag; empty when none.
QString TexteSuivant(const T_TagParser& Page, int Index)
{
    // Tags in between are passed over: a field followed by a line break and then the text Age is
    // labelled Age.
    for (int i = Index + 1; i < Page.Count(); ++i) {
        const TTag* item = Page.GetTag(i);
        if (item->TypeTag() != TTypeTag::ttText)
            continue;
        // Blanks between two tags label nothing.
        const QString texte = item->Text().trimmed();
        if (!texte.isEmpty())
            return texte;
    }
    return {};
}

// The option texts of a SELECT, each one's lines trimmed and joined by one
// blank.
QStringList TextesOptions(const TTag& Select)
{
    QStringList textes;
    for (int k = 0; k < Select.TagsCount(); ++k) {
        const TTag* enfant = Select.GetTag(k);
        if (enfant->TypeTag() != TTypeTag::ttText)
            continue;
        QStringList lignes;
        // The two-character line end comes first in the pattern so that it counts as one break and
        // not two. A text of Rouge, a line end and an indented vif becomes "Rouge vif".
        for (const QString& ligne : enfant->Text().split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            lignes.append(ligne.trimmed());
        textes.append(lignes.join(u' '));
    }
    return textes;
}

} // namespace

bool ImporteChampsFormulaireHTML(TLDVNode* Document, T_TagParser& Page, TObjetDV* Position, bool MiseAJour)
{
    // Without a document the page keeps its names and the result is still true.
    if (!Document)
        return true;
    TImportFormulaire import(*Document, Position, MiseAJour);
    // For question number 7 and answer 1 this gives Q7R1.
    const auto nomQuestion = [](const TObjetDV* q, int reponse) {
        return Format(QStringLiteral("Q%dR%d"), {q->NoVulQuestion(), reponse});
    };
    for (int i = 0; i < Page.Count(); ++i) {
        TTag* tag = Page.GetTag(i);
        if (tag->TypeTag() != TTypeTag::ttTag)
            continue;
        const int p = tag->IndexOfName(QStringLiteral("NAME"));
        const QString nom = p >= 0 ? tag->GetValeurParam(p) : Format(QStringLiteral("{%s}"), {SImportVide});
        if (EstNomTag(tag, "INPUT")) {
            // A missing TYPE counts as TEXT, as in HTML. A TYPE that is there but empty does not,
            // and falls to the last branch.
            QString type = tag->GetValeur(QStringLiteral("TYPE")).trimmed();
            if (tag->IndexOfName(QStringLiteral("TYPE")) < 0)
                type = QStringLiteral("TEXT");
            if (SameText(type, QStringLiteral("TEXT"))) {
                TObjetDV* q = nullptr;
                if (MiseAJour)
                    q = import.Suivant();
                else {
                    // The label is the text that follows the field, with the field's own name as
                    // fallback when the rest of the page has none.
                    const QString libelle = TexteSuivant(Page, i);
                    q = import.Nouvelle("TDVTexte", libelle.isEmpty() ? nom : libelle);
                }
                if (q)
                    tag->SetValeur(QStringLiteral("NAME"), q->GetNameHTML());
            } else if (SameText(type, QStringLiteral("RADIO"))) {
                TObjetDV* q = nullptr;
                if (MiseAJour) {
                    // Buttons of one group share a NAME, so only the first of them takes a
                    // question and the others find it here. Without this, a group of three buttons
                    // would use up three questions and shift every later field. The key is in
                    // upper case, so sexe and SEXE are one group.
                    q = import.FGroupes.value(nom.toUpper());
                    if (!q) {
                        q = import.Suivant();
                        if (q)
                            import.FGroupes.insert(nom.toUpper(), q);
                    }
                } else {
                    // Nouvelle stored the button's NAME as field name, which is how the second
                    // button of a group finds the question made for the first and only adds an
                    // answer to it. For question 4, starting without answers, the buttons add
                    // Q4R1, then Q4R2.
                    const int k = IndexOfChampClasse(Document, nom, 0, QStringLiteral("TDVQuali"));
                    q = k >= 0 ? Document->GetObjetDV(k) : import.Nouvelle("TDVQuali", nom);
                    if (q)
                        import.AjouteReponse(q, nomQuestion(q, q->Count() + 1));
                }
                // All buttons of the group get the same name, ending in R1: the browser needs one
                // shared name to keep them exclusive.
                if (q)
                    tag->SetValeur(QStringLiteral("NAME"), nomQuestion(q, 1));
            } else if (SameText(type, QStringLiteral("CHECKBOX"))) {
                // Unlike radio buttons, check boxes are not grouped: each one takes a question of
                // its own, with a single answer in creation mode.
                TObjetDV* q = nullptr;
                if (MiseAJour)
                    q = import.Suivant();
                else {
                    q = import.Nouvelle("TDVQuali", nom);
                    if (q)
                        import.AjouteReponse(q, nom + QStringLiteral("R1"));
                }
                if (q)
                    tag->SetValeur(QStringLiteral("NAME"), nomQuestion(q, 1));
            } else {
                // Other input types take no question and do not advance the update walk. Their
                // NAME is written back unchanged, or as {VIDE} when they had none.
                tag->SetValeur(QStringLiteral("NAME"), nom);
            }
        } else if (EstNomTag(tag, "SELECT")) {
            TObjetDV* q = nullptr;
            if (MiseAJour)
                q = import.Suivant();
            else {
                q = import.Nouvelle("TDVQuali", nom);
                if (q)
                    for (const QString& option : TextesOptions(*tag))
                        import.AjouteReponse(q, option);
            }
            if (q)
                tag->SetValeur(QStringLiteral("NAME"), nomQuestion(q, 1));
        } else if (EstNomTag(tag, "TEXTAREA")) {
            TObjetDV* q = MiseAJour ? import.Suivant() : import.Nouvelle("TDVTexte", nom);
            if (q)
                tag->SetValeur(QStringLiteral("NAME"), q->GetNameHTML());
        }
    }
    if (!MiseAJour) {
        // Every choice question ends with an empty answer.
        for (int i = Document->Count() - 2; i >= 0; --i) {
            TObjetDV* q = Document->GetObjetDV(i);
            if (!InheritsFrom(q, QStringLiteral("TDVQuali")))
                continue;
            if (q->Count() == 0 || !q->LastChild()->Libelle().trimmed().isEmpty())
                import.AjouteReponse(q, QString());
        }
    }
    return true;
}
