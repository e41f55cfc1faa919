/*
 * Fills a document from a questionnaire written in XML, already split into a flat list of tags and
 * texts. TLDVNode::LoadXML clears the document and loads the file; LitQuestionnaireXML then reads
 * the survey attributes, options, questions, links and quotas in that order. The readers receive
 * the positions a and b of an element's opening and closing tags and search only between them,
 * through BlocXml and ChaqueBlocXml. Entries that cannot be used are mostly skipped one by one, so
 * the rest of the questionnaire still loads. Parent links are rebuilt after the questions and
 * again at the end.
 */
#include "survey/document/questionnairexml.h"

#include "base/langues.h"
#include "base/numberfunctions.h"
#include "base/t_tagparser.h"
#include "base/tagsearches.h"
#include "base/textfunctions.h"
#include "platform/tclassregistry.h"
#include "platform/tfont.h"
#include "platform/winpath.h"
#include "survey/document/boutonsdv.h"
#include "survey/document/ielementsxml.h"
#include "survey/document/tboutondvs.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlescouples.h"
#include "survey/document/tlistequota.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tlcontrolereptableau.h"

#include <algorithm>
#include <QStringList>

namespace {

// Digits with an optional sign, or "$" and hexadecimal digits.
bool EntierXml(const QString& Texte, qint32& Valeur)
{
    // When the shape test fails, the conversion is not attempted and Valeur keeps what it held;
    // callers assign a result only when this returns true.
    return EstEntier(Texte) && LitEntier(Texte, Valeur);
}

// The first text item after the opening tag a, when it lies before b.
bool ContenuXml(const T_TagParser& Tp, int a, int b, QString& Texte)
{
    // The walk does not stop at inner tags, so a text nested deeper is found too. With a at 4 and
    // b at 7, items 5 and 6 are looked at. Texte is left alone when nothing is found.
    for (int i = a + 1; i < b && i < Tp.Count(); ++i) {
        const TTag* tag = Tp.GetTag(i);
        if (tag->TypeTag() == TTypeTag::ttText) {
            Texte = tag->Name();
            return true;
        }
    }
    return false;
}

// The element `Nom` from Debut, its closing tag no further than Fin.
bool BlocXml(const T_TagParser& Tp, const QString& Nom, int Debut, int Fin, int& a, int& b)
{
    // A negative Fin means no limit. The start is checked first because callers pass positions
    // such as b + 1, which may lie past the last tag or past Fin.
    if (Debut < 0 || Debut >= Tp.Count() || (Fin >= 0 && Debut > Fin))
        return false;
    return ChercheBlocTag(Nom, Tp, a, b, Debut, Fin) && b > a;
}

// Calls Lit on every element `Nom` in turn between Debut and Fin.
template <class F> void ChaqueBlocXml(const T_TagParser& Tp, const QString& Nom, int Debut, int Fin, F Lit)
{
    // The search restarts just after the closing tag found, so the content of an element already
    // read is not searched again for the same name.
    int a = -1;
    int b = -1;
    while (BlocXml(Tp, Nom, Debut, Fin, a, b)) {
        Lit(a, b);
        Debut = b + 1;
    }
}

// The value of the first of the two attributes the tag has.
bool AttributXml(const TTag& Tag, const QString& Nom, const QString& Autre, QString& Valeur)
{
    // Presence decides the result, not content: an attribute that is there but empty still returns
    // true. The second name is tried only when the first is absent, and an empty second name means
    // there is no alternative.
    int i = Tag.IndexOfName(Nom);
    if (i < 0 && !Autre.isEmpty())
        i = Tag.IndexOfName(Autre);
    if (i < 0)
        return false;
    Valeur = Tag.GetValeurParam(i);
    return true;
}

// A colour written "r,g,b"; a value of fewer than three parts, or with a
// part that is not an integer, is no colour.
bool CouleurXml(const QString& Texte, TColor& Couleur)
{
    // Parts after the third are ignored: "255,0,0,7" gives the same colour as "255,0,0". Couleur
    // is written only when the three parts have been read.
    const QStringList parties = Texte.split(u',');
    if (parties.size() < 3)
        return false;
    qint32 rgb[3];
    for (int k = 0; k < 3; ++k)
        if (!EntierXml(parties.at(k), rgb[k]))
            return false;
    Couleur = RGBColor(rgb[0], rgb[1], rgb[2]);
    return true;
}

// Changes only the properties whose attribute is present, so the others keep their current value.
// The result tells whether one of the attributes was there, even if its value could not be used.
bool AppliquePoliceXml(TFont& Font, const TTag& Tag, const QString& AttributNom)
{
    bool present = false;
    QString valeur;
    if (AttributXml(Tag, AttributNom, QString(), valeur)) {
        present = true;
        if (!valeur.isEmpty())
            Font.SetName(valeur);
    }
    if (AttributXml(Tag, QStringLiteral("font-size"), QStringLiteral("txtsize"), valeur)) {
        present = true;
        if (qint32 taille = 0; EntierXml(valeur, taille))
            Font.SetSize(taille);
    }
    if (AttributXml(Tag, QStringLiteral("color"), QStringLiteral("fgcolor"), valeur)) {
        present = true;
        if (TColor couleur = clBlack; CouleurXml(valeur, couleur))
            Font.SetColor(couleur);
    }
    if (AttributXml(Tag, QStringLiteral("attribs"), QStringLiteral("txtformat"), valeur)) {
        present = true;
        // The style is rebuilt from nothing, so an attribute without any of these letters removes
        // the styles the font had. The order of the letters does not matter: "bi" and "ib" both
        // give bold italic.
        TFontStyles style;
        if (valeur.contains(u'b'))
            style |= TFontStyle::fsBold;
        if (valeur.contains(u'u'))
            style |= TFontStyle::fsUnderline;
        if (valeur.contains(u'i'))
            style |= TFontStyle::fsItalic;
        if (valeur.contains(u's'))
            style |= TFontStyle::fsStrikeOut;
        Font.SetStyle(style);
    }
    return present;
}

// Letter case is ignored, and an unknown or empty name gives tlNone instead of an error.
TTypeLiaison TypeLiaisonXml(const QString& Texte)
{
    static const std::pair<const char*, TTypeLiaison> types[] = {
        {"Autoriser", TTypeLiaison::tlAutoriser}, {"Obligatoire", TTypeLiaison::tlObligatoire},
        {"Cacher", TTypeLiaison::tlCacher},       {"Montrer", TTypeLiaison::tlMontrer},
        {"NoReponse", TTypeLiaison::tlNoReponse},
    };
    for (const auto& [nom, type] : types)
        if (SameText(Texte, QLatin1String(nom)))
            return type;
    return TTypeLiaison::tlNone;
}

} // namespace

// Reads the typeface from "font", where LitPolicesXML reads it from "font-family"; the size,
// colour and style attributes are the same for both.
bool LitPoliceBaliseXML(TFont& Font, T_TagParser& Tp, int Index)
{
    if (Index < 0 || Index >= Tp.Count())
        return false;
    return AppliquePoliceXml(Font, *Tp.GetTag(Index), QStringLiteral("font"));
}

// Index is used without a check, so the caller must pass a valid one, as LitOptionXML does.
void LitPolicesXML(T_TagParser& Tp, int Index, const QString& Nom, TLDVNode& Document)
{
    TOptionDoc& options = Document.OptionDoc();
    const std::pair<const char*, TFont*> polices[] = {
        {"PoliceTitre", &options.PoliceTitre}, {"PoliceQues", &options.PoliceQues},
        {"PoliceRep", &options.PoliceRep},     {"PoliceTitleTab", &options.PoliceTitleTab},
        {"PoliceNum", &options.PoliceNum},     {"PoliceTexte", &options.PoliceTexte},
    };
    // The question font is the default target: a name that starts with "Police" but is not in the
    // table changes PoliceQues.
    TFont* police = &options.PoliceQues;
    for (const auto& [nom, font] : polices)
        if (SameText(Nom, QLatin1String(nom)))
            police = font;
    AppliquePoliceXml(*police, *Tp.GetTag(Index), QStringLiteral("font-family"));
}

// The option's name is the text of its element, and its settings are the attributes of the opening
// tag. An option without text is ignored.
void LitOptionXML(T_TagParser& Tp, int a, int b, TLDVNode& Document)
{
    QString nom;
    if (!(0 < a && a < b) || !ContenuXml(Tp, a, b, nom))
        return;
    const TTag& tag = *Tp.GetTag(a);
    TOptionDoc& options = Document.OptionDoc();
    // The mere presence of this option turns password management on; only "1" in multirep allows
    // several fillings.
    if (SameText(nom, QStringLiteral("motdepasse"))) {
        options.GestionParMotdePasse = true;
        options.RemplirPlusieursFois = tag.GetValeur(QStringLiteral("multirep")) == QStringLiteral("1");
    }
    if (SameText(nom, QStringLiteral("IsDocSubmit")))
        options.IsDocSubmit = tag.GetValeur(QStringLiteral("value")) == QStringLiteral("1");
    if (nom.startsWith(QStringLiteral("Police"), Qt::CaseInsensitive))
        LitPolicesXML(Tp, a, nom, Document);
}

// The text of the Type element completes the class name: "Quali" gives TDVQuali. Null is returned
// for a missing text or an unregistered class, and the caller then leaves the question out.
std::unique_ptr<TObjetDV> CreeObjetDVDepuisTypeXML(T_TagParser& Tp, int a, int b, TLDVNode& Document)
{
    QString suffixe;
    if (!(0 < a && a < b) || !ContenuXml(Tp, a, b, suffixe))
        return nullptr;
    const QString classe = QStringLiteral("TDV%1").arg(suffixe);
    // Checked before creation, since the name comes from the file and may match no class.
    if (!ClassesObjetsDV().Contains(classe))
        return nullptr;
    std::unique_ptr<TObjetDV> element = ClassesObjetsDV().Create(classe, &Document, QString());
    if (element)
        element->SetPropertiesFromXMLTag(Tp, a);
    return element;
}

// The label is set in every case: without the element, or without text in it, the label becomes
// empty.
void LitLibelleXML(T_TagParser& Tp, int a, int b, TObjetDV& Element)
{
    const QString nom = InheritsFrom(&Element, QStringLiteral("TDVSousQuestionnaireV2"))
                            ? QStringLiteral("Libelle")
                            : QStringLiteral("Texte");
    int la = -1;
    int lb = -1;
    QString texte;
    if (BlocXml(Tp, nom, a + 1, b, la, lb))
        ContenuXml(Tp, la, lb, texte);
    Element.SetLibelle(texte);
}

// Adds the answers in file order. A question without a Responses element returns early and gets no
// answer at all, not even the empty one.
void LitReponsesXML(T_TagParser& Tp, int a, int b, TObjetDV& Element)
{
    int ra = -1;
    int rb = -1;
    if (!BlocXml(Tp, QStringLiteral("Responses"), a + 1, b, ra, rb))
        return;
    ChaqueBlocXml(Tp, QStringLiteral("Response"), a + 1, rb, [&](int d, int f) {
        QString texte;
        // An answer without text is skipped, so the answers that follow it move up one place.
        if (!ContenuXml(Tp, d, f, texte))
            return;
        std::unique_ptr<TDVReponse> reponse = CreateObjetDV<TDVReponse>(Element.Owner());
        try {
            reponse->SetLibelle(texte);
            reponse->SetPropertiesFromXMLTag(Tp, d);
        } catch (const std::exception&) {
            return; // the answer alone is dropped
        }
        Element.AddChild(std::move(reponse));
    });
    // Choice questions end with an empty answer, which the link script counts on when it takes the
    // number of answer fields as the child count minus one. It must be added after the answers
    // that were read.
    if (InheritsFrom(&Element, QStringLiteral("TDVQuali")))
        Element.AddChild(CreateObjetDV<TDVReponse>(Element.Owner()));
}

// Applies only to elements that offer the page-break interface. Without a Buttons element the
// existing buttons keep their state.
void LitBoutonsXML(T_TagParser& Tp, int a, int b, TObjetDV& Element)
{
    auto* saut = dynamic_cast<ISautDePageXML*>(&Element);
    int ba = -1;
    int bb = -1;
    if (!saut || !BlocXml(Tp, QStringLiteral("Buttons"), a + 1, b, ba, bb))
        return;
    TLBoutonDVS& boutons = saut->BoutonsXML();
    // Hides the existing buttons first, so the ones the file does not mention stay hidden.
    boutons.ShowAllButtons(false);
    ChaqueBlocXml(Tp, QStringLiteral("Button"), ba + 1, bb, [&](int d, int f) {
        QString texte;
        if (!ContenuXml(Tp, d, f, texte))
            return;
        auto bouton = std::make_unique<TBoutonDVS>(&boutons);
        try {
            bouton->SetCaption(texte);
            bouton->SetPropertiesFromXMLTag(Tp, d);
        } catch (const std::exception&) {
            return;
        }
        static const TTActBarreNavig actionsPage[] = {
            TTActBarreNavig::tabSuivant, TTActBarreNavig::tabPrecedent, TTActBarreNavig::tabRecalculer,
            TTActBarreNavig::tabAnnuler, TTActBarreNavig::tabEnvoyer};
        // A navigation button takes the place of the existing one with the same action, which
        // avoids two buttons doing the same thing. A button with another action, or whose action
        // is not in the list yet, is added at the end.
        if (std::find(std::begin(actionsPage), std::end(actionsPage), bouton->Action()) !=
            std::end(actionsPage))
            if (const int i = boutons.IndexOfAction(bouton->Action()); i >= 0) {
                boutons.Items(i)->Assign(*bouton);
                return;
            }
        boutons.Add(std::move(bouton));
    });
}

// The two elements are independent: the first sets properties of the page break, the second its
// conditions, and either may be missing.
void LitSautDePageXML(T_TagParser& Tp, int a, int b, TObjetDV& Element)
{
    auto* saut = dynamic_cast<ISautDePageXML*>(&Element);
    if (!saut)
        return;
    int d = -1;
    int f = -1;
    if (BlocXml(Tp, QStringLiteral("SautDePage"), a + 1, b, d, f))
        Element.SetPropertiesFromXMLTag(Tp, d);
    if (BlocXml(Tp, QStringLiteral("CondSautDePage"), a + 1, b, d, f))
        saut->NouvellesConditionsXML(Tp, d);
}

void LitControlesRepXML(T_TagParser& Tp, int a, int b, TObjetDV& Element)
{
    auto* tableau = dynamic_cast<ITableauXML*>(&Element);
    if (!tableau)
        return;
    TLControleRepTableau& controles = tableau->ControlesRepXML();
    // Emptied before the search, so a table without a ControlesRep element ends with no controls
    // instead of the ones it was created with.
    controles.Clear();
    int ca = -1;
    int cb = -1;
    if (!BlocXml(Tp, QStringLiteral("ControlesRep"), a + 1, b, ca, cb))
        return;
    ChaqueBlocXml(Tp, QStringLiteral("ControleRepItem"), ca + 1, cb, [&](int d, int) {
        const TTag& tag = *Tp.GetTag(d);
        auto item = std::make_unique<TControleRepTableauItem>();
        // This variable serves the four attributes in turn. Each field is assigned only after a
        // successful read, so a missing attribute leaves the item's default and not the previous
        // number.
        qint32 valeur = 0;
        if (EntierXml(tag.GetValeur(QStringLiteral("Min")), valeur))
            item->NbMiniRep = valeur;
        if (EntierXml(tag.GetValeur(QStringLiteral("Max")), valeur))
            item->NbMaxiRep = valeur;
        if (EntierXml(tag.GetValeur(QStringLiteral("Score")), valeur))
            item->Score = valeur;
        if (EntierXml(tag.GetValeur(QStringLiteral("Rep")), valeur))
            item->NumReponse = valeur;
        controles.Add(std::move(item));
    });
}

// A link needs a text and a whole number in "page"; without either it is dropped. Missing src, rep
// or dst attributes do not drop it.
void LitLiaisonXML(T_TagParser& Tp, int a, int b, TLDVNode& Document)
{
    QString texte;
    qint32 page = 0;
    if (!(0 < a && a < b) || !ContenuXml(Tp, a, b, texte))
        return;
    const TTag& tag = *Tp.GetTag(a);
    if (!EntierXml(tag.GetValeur(QStringLiteral("page")), page))
        return;
    TListPageLiaison& pages = Document.OptionDoc().ListPageLiaison();
    // Links are stored by page: the group of this page is reused when it exists and created
    // otherwise, so a page does not get a second group here.
    TLLiaisonQuest* liens = pages.GetItemPage(page);
    if (!liens) {
        liens = pages.Add();
        liens->Nopage = page;
    }
    auto lien = std::make_unique<TLiaisonQuestItem>(liens);
    // Marks dst as a question number. The script generator then looks the number up in the
    // document instead of using it as an absolute index.
    lien->SetIsQuestDest(true);
    lien->SetNoPage(page);
    qint32 valeur = 0;
    if (EntierXml(tag.GetValeur(QStringLiteral("src")), valeur))
        lien->SetIndexSrce(valeur);
    if (EntierXml(tag.GetValeur(QStringLiteral("rep")), valeur))
        lien->SrceRepInt = valeur;
    if (EntierXml(tag.GetValeur(QStringLiteral("dst")), valeur))
        lien->SetIndexDest(valeur);
    // An unknown type is kept as tlNone, which the link script treats like Autoriser.
    lien->SetLiaison(TypeLiaisonXml(tag.GetValeur(QStringLiteral("type"))));
    liens->Add(std::move(lien));
}

void LitQuotasXML(T_TagParser& Tp, int a, int b, TListeQuota& Quotas)
{
    ChaqueBlocXml(Tp, QStringLiteral("Quota"), a + 1, b,
                  [&](int d, int f) { LitQuotaXML(Tp, d, f, Quotas); });
}

void LitQuotaXML(T_TagParser& Tp, int a, int b, TListeQuota& Quotas)
{
    if (!(0 < a && a < b))
        return;
    const TTag& tag = *Tp.GetTag(a);
    auto groupe = New<TGroupeQuota>();
    groupe->Titre = tag.GetValeur(QStringLiteral("name"));
    // Question numbers are separated by hyphens, and parts that are not integers are skipped:
    // "3-x-5" gives 3 and 5.
    for (const QString& ligne : tag.GetValeur(QStringLiteral("questions")).split(u'-'))
        if (qint32 question = 0; EntierXml(ligne, question))
            groupe->LesQuestions().Add(question);
    ChaqueBlocXml(Tp, QStringLiteral("Combinaison"), a + 1, b,
                  [&](int d, int f) { LitCombinaisonXML(Tp, d, f, *groupe); });
    Quotas.Add(std::move(groupe));
}

// Without a readable "effectif", the combination keeps its default quantity and is still added,
// with the elements found in it.
void LitCombinaisonXML(T_TagParser& Tp, int a, int b, TGroupeQuota& Groupe)
{
    auto combinaison = New<TCombinaison>();
    if (qint32 effectif = 0; EntierXml(Tp.GetTag(a)->GetValeur(QStringLiteral("effectif")), effectif))
        combinaison->Quantite = effectif;
    ChaqueBlocXml(Tp, QStringLiteral("Element"), a + 1, b,
                  [&](int d, int f) { LitElementXML(Tp, d, f, *combinaison); });
    Groupe.LesCombinaisons().Add(std::move(combinaison));
}

void LitElementXML(T_TagParser& Tp, int a, int b, TCombinaison& Combinaison)
{
    QString texte;
    if (!(0 < a && a < b) || !ContenuXml(Tp, a, b, texte))
        return;
    // "Q12R3": the question from the second character up to the first "R",
    // the answer after it; a text without "R" has neither.
    const int r = static_cast<int>(texte.indexOf(u'R'));
    // In "Q12R3" the "R" is at position 3, so the question is the two characters from position 1,
    // "12", and the answer is what starts at position 4, "3".
    const QString question = r >= 1 ? texte.mid(1, r - 1) : QString();
    const QString reponse = texte.mid(r + 1);
    auto couple = New<TLesCouples>();
    // A number that cannot be read becomes -1, and the pair is added all the same.
    if (!EntierXml(question, couple->Question))
        couple->Question = -1;
    if (!EntierXml(reponse, couple->Reponse))
        couple->Reponse = -1;
    Combinaison.Add(std::move(couple));
}

// Returns false when there is no Survey element; otherwise the result is true only if at least one
// question was added. Options, links and quotas alone are read but do not make it true.
bool LitQuestionnaireXML(T_TagParser& Tp, TLDVNode& Document)
{
    int sa = -1;
    int sb = -1;
    if (!BlocXml(Tp, QStringLiteral("Survey"), 0, -1, sa, sb))
        return false;
    const TTag& survey = *Tp.GetTag(sa);
    TOptionDoc& options = Document.OptionDoc();
    options.SetTitreDocument(survey.GetValeur(QStringLiteral("name")));
    // The document takes the path of the XML file with the .dvs extension, so Tp must already know
    // its file name; ChargeQuestionnaireXML sets it before calling.
    Document.SetFichier(ChangeFileExt(Tp.Fichier(), QStringLiteral(".dvs")));

    const QString langue = survey.GetValeur(QStringLiteral("LangueRef")).trimmed();
    if (!langue.isEmpty()) {
        qint32 lcid = 0;
        // The language may be written as a number, converted through GetExtLangue, or directly as
        // a code. An empty result leaves the reference language unchanged.
        const QString code = EntierXml(langue, lcid) ? GetExtLangue(lcid) : langue;
        if (!code.isEmpty())
            Document.SetLangueReference(code);
    }
    // Naming a template also empties the frame file; without the attribute both settings are left
    // alone.
    const QString modele = survey.GetValeur(QStringLiteral("Modele")).trimmed();
    if (!modele.isEmpty()) {
        options.SetFichierModeleHTML(modele);
        options.SetFichierCadre(QString());
    }

    int oa = -1;
    int ob = -1;
    const bool avecOptions = BlocXml(Tp, QStringLiteral("Options"), sa + 1, sb, oa, ob);
    if (avecOptions)
        ChaqueBlocXml(Tp, QStringLiteral("Option"), oa + 1, ob,
                      [&](int d, int f) { LitOptionXML(Tp, d, f, Document); });

    bool resultat = false;
    int qa = -1;
    int qb = -1;
    if (BlocXml(Tp, QStringLiteral("Questions"), sa + 1, sb, qa, qb)) {
        // The former value is kept and put back on both ways out, after a normal end and after an
        // exception, so the document is not left in quick-add mode.
        const bool quickAdd = Document.QuickAddODV();
        Document.SetQuickAddODV(true);
        try {
            ChaqueBlocXml(Tp, QStringLiteral("Question"), qa + 1, qb, [&](int d, int f) {
                int ta = -1;
                int tb = -1;
                // The type comes first because it decides the class to create. The readers below
                // then complete the element before it is moved into the document, after which the
                // pointer can no longer be used.
                if (!BlocXml(Tp, QStringLiteral("Type"), d + 1, f, ta, tb))
                    return;
                std::unique_ptr<TObjetDV> element = CreeObjetDVDepuisTypeXML(Tp, ta, tb, Document);
                if (!element)
                    return;
                LitLibelleXML(Tp, d, f, *element);
                LitReponsesXML(Tp, d, f, *element);
                LitBoutonsXML(Tp, d, f, *element);
                LitSautDePageXML(Tp, d, f, *element);
                LitControlesRepXML(Tp, d, f, *element);
                Document.AddObjetDV(std::move(element));
                resultat = true;
            });
            // One more choice question closes a document that has elements. It is added with Add,
            // after the questions of the file, and does not count in the result.
            if (Document.Count() > 0)
                if (auto fin = ClassesObjetsDV().Create(QStringLiteral("TDVQuali"), &Document, QString()))
                    Document.Add(std::move(fin));
        } catch (...) {
            Document.SetQuickAddODV(quickAdd);
            throw;
        }
        Document.SetQuickAddODV(quickAdd);
        // Done once for the whole batch, after quick-add mode has been restored.
        Document.MajPereLNode(nullptr, 0, TTMajQuestionnaire::ttmLoad, false, 0);
    }

    // Links are looked for up to the end of the options when there are
    // options, else up to the end of the survey.
    int la = -1;
    int lb = -1;
    if (BlocXml(Tp, QStringLiteral("Liaisons"), 0, avecOptions ? ob : sb, la, lb))
        ChaqueBlocXml(Tp, QStringLiteral("Liaison"), la + 1, lb,
                      [&](int d, int f) { LitLiaisonXML(Tp, d, f, Document); });

    int ka = -1;
    int kb = -1;
    // Quotas are searched from the first tag to the end of the file, not just inside the survey.
    if (BlocXml(Tp, QStringLiteral("Quotas"), 0, -1, ka, kb))
        LitQuotasXML(Tp, ka, kb, Document.ListeQuota());

    // Runs again now that links and quotas are loaded, and also covers a survey without a
    // Questions element.
    Document.MajPereLNode(nullptr, 0, TTMajQuestionnaire::ttmLoad, false, 0);
    return resultat;
}

bool ChargeQuestionnaireXML(const QString& Fichier, TLDVNode& Document)
{
    T_TagParser tp;
    // Must be set before loading for the text to be decoded as UTF-8.
    tp.IsUTF8Decodage = true;
    if (!tp.LoadFromFile(Fichier, true))
        return false;
    tp.SetFichier(Fichier);
    return LitQuestionnaireXML(tp, Document);
}

bool TLDVNode::LoadXML(const QString& Filename)
{
    // Clearing happens before the file is read, so a load that fails does not bring the former
    // content back.
    Clear();
    return ChargeQuestionnaireXML(Filename, *this);
}
