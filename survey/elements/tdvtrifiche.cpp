/*
 * Produces a record sheet showing, for chosen questions, the label and the answer, either as a
 * built table or by filling an HTML template. The first functions are shared helpers that load
 * templates, find tokens in them and store the common fields. GetHTML2 is the entry point: it
 * records the current page, then chooses GenereModele or GetHTML. Both rely on that page and get
 * each answer from TableValeur, which can add a hidden input and an edit link. The questions are
 * held as numbers, so they are looked up in the document at generation time and shifted when it is
 * renumbered.
 */
#include "survey/elements/tdvtrifiche.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/streamio.h"
#include "base/tobjtableauhtml.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "platform/tfont.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/model/dvstextes.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/scripts/stylespage.h"

// ---- shared by the record sheets ------------------------------------------------------------------

void ParseModeleFiche(T_TagParser& Parser, const QString& Fichier, const QString& DossierCopie, bool TestUTF8)
{
    // With TestUTF8, a file not recognised as UTF-8 is loaded a second time with IsUTF8Encode set,
    // since the first load was made without it. The copy folder is passed to the first load only.
    ChargeFichierHTMLLocalise(Parser, Fichier, DossierCopie);
    if (TestUTF8 && !Parser.IsUTF8()) {
        Parser.IsUTF8Encode = true;
        ChargeFichierHTMLLocalise(Parser, Fichier, QString());
    }
}

void AjouteCorpsModele(const T_TagParser& Parser, TStringList& TSL)
{
    // Appends what lies strictly between the first BODY tag and the next closing one. With BODY at
    // 1 and /BODY at 5, tags 2 to 4 are added. If either tag is missing, TSL is left unchanged.
    int debut = -1;
    for (int i = 0; i < Parser.Count() && debut < 0; ++i)
        if (Parser.GetTag(i)->Name().compare(QLatin1String("BODY"), Qt::CaseInsensitive) == 0)
            debut = i;
    if (debut < 0)
        return;
    for (int i = debut + 1; i < Parser.Count(); ++i)
        if (Parser.GetTag(i)->Name().compare(QLatin1String("/BODY"), Qt::CaseInsensitive) == 0) {
            for (int k = debut + 1; k < i; ++k)
                TSL.Add(Parser.GetTag(k)->Text());
            return;
        }
}

QString TexteVersHTMLEntites(const QString& Texte)
{
    return TexteVersHTML(EntitesHTML(Texte, true, true), false, false);
}

int ChercheJetonEgal(const T_TagParser& Parser, const QString& Jeton, int Depuis)
{
    // The whole text must equal the token, ignoring case and outer blanks: " [q] " matches [Q],
    // "Name: [Q]" does not. A negative start gives -1, so a failed result can be passed back as
    // the next start, which GenereModele does.
    for (int i = Depuis; Depuis >= 0 && i < Parser.Count(); ++i) {
        const TTag* tag = Parser.GetTag(i);
        if (tag->TypeTag() == TTypeTag::ttText &&
            tag->Tag().trimmed().compare(Jeton, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int ChercheJetonContenu(const T_TagParser& Parser, const QString& Jeton, int Depuis)
{
    // Looser than ChercheJetonEgal in one way and stricter in another: the token may sit anywhere
    // inside the text, but its case must match.
    for (int i = Depuis; Depuis >= 0 && i < Parser.Count(); ++i) {
        const TTag* tag = Parser.GetTag(i);
        if (tag->TypeTag() == TTypeTag::ttText && tag->Tag().contains(Jeton))
            return i;
    }
    return -1;
}

void DecaleListeQuestions(TListInt& Liste, const TInfoObjetDV& IODV)
{
    if (!RenumeroteQuestions(IODV))
        return;
    for (int i = 0; i < Liste.Count(); ++i)
        Liste.SetEntier(i, DecaleNoQuestion(Liste.GetEntier(i), IODV));
}

void EcritTypeFiche(TStream& Flx, TEnsembleTriFiche Ensemble, TTypeTriFiche Dernier)
{
    // The set is stored as a count followed by ordinals, not as a bit mask: members 0 and 3 are
    // written as 2, 0, 3. Members beyond Dernier are left out, which lets each caller limit what
    // its format holds.
    QList<qint32> membres;
    for (int t = 0; t <= static_cast<int>(Dernier); ++t)
        if (Ensemble & BitTriFiche(static_cast<TTypeTriFiche>(t)))
            membres.append(t);
    StreamWriteInt32(Flx, static_cast<qint32>(membres.size()));
    for (qint32 m : membres)
        StreamWriteInt32(Flx, m);
}

void LitTypeFiche(LecteurChamps& Lecteur, TEnsembleTriFiche& Ensemble)
{
    qint32 m = 0;
    // A missing or zero count leaves the caller's set as it is; the set is cleared only once there
    // are members to read.
    if (!Lecteur.Int(m) || m <= 0)
        return;
    Ensemble = 0;
    qint32 ordinal = 0;
    // Ordinals outside the known range are read but ignored, so they neither reach BitTriFiche nor
    // disturb the position of the fields that follow.
    for (qint32 i = 0; i < m && Lecteur.Int(ordinal); ++i)
        if (ordinal >= 0 && ordinal <= static_cast<qint32>(TTypeTriFiche::ttfBonneReponse))
            Ensemble |= BitTriFiche(static_cast<TTypeTriFiche>(ordinal));
}

void TDVTriFicheCommun::InitFiche()
{
    LQuest.Clear();
    TypeFiche =
        BitTriFiche(TTypeTriFiche::ttfLibelleQuestion) | BitTriFiche(TTypeTriFiche::ttfValeurQuestion);
    UseFichierModele = false;
    FFichierModele.clear();
}

QString TDVTriFicheCommun::FichierModele() const
{
    // FFichierModele is the stored name; readers of the template go through here to have it
    // resolved for the document.
    return GetCheminFichierDocument(DocumentDV(), FFichierModele);
}

void TDVTriFicheCommun::EcritDebutFiche(TStream& Flx, TTypeTriFiche Dernier)
{
    // These fields go straight into the stream with no size in front, so LitDebutFiche must read
    // exactly the same sequence for the fields of the derived class to be found after it.
    StreamWriteInt32(Flx, LQuest.Count());
    for (int i = 0; i < LQuest.Count(); ++i)
        StreamWriteInt32(Flx, LQuest.GetEntier(i));
    EcritTypeFiche(Flx, TypeFiche, Dernier);
    StreamWriteBool(Flx, UseFichierModele);
    StreamWriteAnsiStr(Flx, FichierModele());
}

void TDVTriFicheCommun::LitDebutFiche(LecteurChamps& Lecteur)
{
    // Cleared first so that a second load does not append to the old numbers. The loop below also
    // stops at the first failed read, whatever the count says.
    LQuest.Clear();
    qint32 n = 0;
    if (Lecteur.Int(n)) {
        qint32 q = 0;
        for (qint32 i = 0; i < n && Lecteur.Int(q); ++i)
            LQuest.Add(q);
    }
    LitTypeFiche(Lecteur, TypeFiche);
    Lecteur.Bool(UseFichierModele);
    Lecteur.Ansi(FFichierModele);
}

void TDVTriFicheCommun::Actualise(TInfoObjetDV& IODV)
{
    TDVCstmTri::Actualise(IODV);
    DecaleListeQuestions(LQuest, IODV);
}

int TDVTriFicheCommun::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TDVCstmTri::ChangeLangueReference(LangueID);
    // The stored name itself is replaced by the one for the active language, so later saves and
    // copies start from it.
    FFichierModele = GetCheminFichierLangueActive(DocumentDV(), FFichierModele);
    return resultat;
}

void TDVTriFicheCommun::CopieChampsFiche(const TDVTriFicheCommun& Source)
{
    LQuest.Assign(Source.LQuest);
    TypeFiche = Source.TypeFiche;
    UseFichierModele = Source.UseFichierModele;
    // The path is resolved through the source's document before it is stored. Copying the bare
    // FFichierModele would have it resolved against the destination's document, which may be
    // another one.
    FFichierModele = Source.FichierModele();
}

// ---- the answer sheet ------------------------------------------------------------------------------

void TDVTriFiche::Init(const QString& Fld)
{
    TDVCstmTri::Init(Fld);
    LeTexte(STriFiche);
    InitFiche();
    IsModifQuest = false;
    FLibelleATraduire = false;
}

QString TDVTriFiche::GetTypeObjet() const
{
    return STriFiche;
}

void TDVTriFiche::SaveStream(TStream& Flx)
{
    TDVCstmTri::SaveStream(Flx);
    // Members ranked after ttfScoreQuestion are not written for this sheet, although LitTypeFiche
    // accepts them up to ttfBonneReponse.
    EcritDebutFiche(Flx, TTypeTriFiche::ttfScoreQuestion);
    StreamWriteBool(Flx, IsModifQuest);
}

void TDVTriFiche::LoadStream(TStream& Flx)
{
    TDVCstmTri::LoadStream(Flx);
    LecteurChamps l(Flx);
    LitDebutFiche(l);
    l.Bool(IsModifQuest);
}

TLObjLangue* TDVTriFiche::GetListeObjLangue()
{
    // The sheet offers no translatable text of its own: callers get an empty list, emptied again
    // at each call, and not a null pointer.
    if (!FListeVide)
        FListeVide = std::make_unique<TLObjLangue>();
    while (FListeVide->Count() > 0)
        FListeVide->Delete(0);
    return FListeVide.get();
}

QString TDVTriFiche::TableValeur(qint32 n, bool Modele)
{
    // Makes a table of one row and three columns: the shown answer, the hidden input and the edit
    // link. For question 5 the first two carry the ids VIEW_5 and EDIT_5, which the link hands to
    // the EditValeur script, so ids and link must agree.
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    TObjTableauHTML table;
    table.Init();
    TCellule* vue = table.MakeCellule(0, 0);
    SetParamValue(vue->Params, QStringLiteral("id"), Format(QStringLiteral("\"VIEW_%d\""), {n}));
    SetParamValue(vue->Params, QStringLiteral("class"), QStringLiteral("\"fontRep\""));
    vue->Html = Format(QStringLiteral("[V%d]"), {n});
    TObjetDV* question =
        document ? document->GetObjetDV(document->IndexOfNoVulQuestionRef(n, this)) : nullptr;
    if (question && IsModifQuest) {
        TStringList saisie;
        // The question is given this sheet's page before it generates its input. GenObligatoire is
        // added for template sheets alone.
        question->SetTLDVPageHTML(FTmpPHtm, FTmpIdxPHtm);
        if (Modele)
            question->GenObligatoire(FTmpPHtm, FTmpIdxPHtm);
        question->GetRepresentSaisieHTML(this, saisie);
        QString texte = saisie.Text();
        while (!texte.isEmpty() && texte.back().isSpace())
            texte.chop(1);
        TCellule* edition = table.MakeCellule(1, 0);
        SetParamValue(edition->Params, QStringLiteral("style"), QStringLiteral("\"display: none\""));
        SetParamValue(edition->Params, QStringLiteral("id"), Format(QStringLiteral("\"EDIT_%d\""), {n}));
        edition->Html = texte;
        const QString edit = Format(QStringLiteral("EDIT_%d"), {n});
        const QString view = Format(QStringLiteral("VIEW_%d"), {n});
        const auto* quali = dynamic_cast<const IQuestionQuali*>(question);
        QString lien;
        // A question drawn as separate choices needs all its inputs listed for the script. With
        // number 5 and four children, i runs from 0 to 2, the last child being left out: single
        // answer gives Q5R1[0] to Q5R1[2], several answers give Q5R1 to Q5R3.
        if (InheritsFrom(question, QStringLiteral("TDVQuali")) && quali && quali->NumeroPresentation() != 0) {
            const bool une = quali->RepQuali() == TTypeRepQuali::tqUneSeule;
            QStringList items;
            for (int i = 0; i < question->Count() - 1; ++i) {
                const qint32 idx = question->Fils(i)->AbsoluteIndex();
                items.append(une ? Format(QStringLiteral("['Q%dR1[%d]','idx%d']"), {n, i, idx})
                                 : Format(QStringLiteral("['Q%dR%d','idx%d']"), {n, i + 1, idx}));
            }
            lien = Format(QStringLiteral("<a href=\"#\" onclick=\"EditValeur('%s','%s',this,new Array(%s))\">"
                                         "<IMG src=\"ModifReponse.gif\" border=\"0\"></a>"),
                          {edit, view, items.join(u',')});
        } else
            lien = Format(
                QStringLiteral("<a href=\"#\" onclick=\"EditValeur('%s','%s',this,document.MRLFLD.%s)\">"
                               "<IMG src=\"ModifReponse.gif\" border=\"0\"></a>"),
                {edit, view, question->NameHTML()});
        table.MakeCellule(2, 0)->Html = lien;
    } else {
        // Empty cells keep three columns when there is no question or no editing, so the rows of
        // the sheet line up.
        table.MakeCellule(1, 0);
        table.MakeCellule(2, 0);
    }
    return table.GenereHTML();
}

void TDVTriFiche::GetHTML(TObject*, TStringList& TSL, bool)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    // Without a TLDVNode document neither labels nor fonts can be reached, so a table of tokens is
    // produced from the numbers alone.
    if (!document) {
        GenTableauJetonsQV(LQuest, TSL);
        return;
    }
    if (TDVPageHTML* page = PageContenu(FTmpPHtm, FTmpIdxPHtm)) {
        page->UseEditModifValeur = true;
        TTagParserHTML styles;
        // Defines the two classes that the label and answer cells refer to, from the document's
        // own fonts, and merges them into the page's style.
        styles.Parse(QStringLiteral("<style>\r\n.fontQuest {%1}\r\n.fontRep {%2}\r\n</style>")
                         .arg(GetStyleCSSPolice(document->OptionDoc().PoliceQues),
                              GetStyleCSSPolice(document->OptionDoc().PoliceRep)));
        FusionneBalisesStyle(styles, page->StyleCSSInt());
    }
    TObjTableauHTML table;
    table.Init();
    for (int r = 0; r < LQuest.Count(); ++r) {
        const qint32 n = LQuest.GetEntier(r);
        const TObjetDV* question = document->GetObjetDV(document->IndexOfNoVulQuestionRef(n, this));
        TCellule* libelle = table.MakeCellule(0, r);
        // A number with no matching question still gets its row, with a marker such as [Q5] as
        // label.
        libelle->Html =
            question ? TexteVersHTMLEntites(question->Libelle()) : Format(QStringLiteral("[Q%d]"), {n});
        SetParamValue(libelle->Params, QStringLiteral("class"), QStringLiteral("\"fontQuest\""));
        table.MakeCellule(1, r)->Html = TableValeur(n, false);
    }
    table.GenereHTML(TSL);
}

void TDVTriFiche::GenereModele(TStringList& TSL)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    if (!document)
        return;
    if (TDVPageHTML* page = PageContenu(FTmpPHtm, FTmpIdxPHtm))
        page->UseEditModifValeur = true;
    const QString fichier = FichierModele();
    TTagParserHTML parser;
    ParseModeleFiche(parser, fichier, ExtractFilePath(document->Fichier()), true);
    const QString jetons[] = {QStringLiteral("[Q]"), QStringLiteral("[V]"), QStringLiteral("[S]")};
    // Positions are kept from one question to the next. A filled token reads [Q5] and no longer
    // equals [Q], so searching again from the same place finds the following one. Once a kind is
    // used up its position stays -1 until the template is reloaded.
    int pos[3] = {0, 0, 0};
    const auto cherche = [&]() {
        for (int k = 0; k < 3; ++k)
            pos[k] = ChercheJetonEgal(parser, jetons[k], pos[k]);
    };
    const auto valeur = [&](qint32 n) {
        return document->IndexOfQuest(n) >= 0 ? TableValeur(n, true) : Format(QStringLiteral("[V%d]"), {n});
    };
    for (int i = 0; i < LQuest.Count(); ++i) {
        const qint32 n = LQuest.GetEntier(i);
        cherche();
        bool qAvantV;
        if (pos[0] < 0 && pos[1] < 0) {
            // The pattern is used up: a new copy of the template.
            AjouteCorpsModele(parser, TSL);
            parser.Clear();
            ParseModeleFiche(parser, fichier, QString(), false);
            pos[0] = pos[1] = pos[2] = 0;
            cherche();
            // A fresh copy without any of the three tokens can take no question, so the loop stops
            // instead of adding the body again for each one left.
            if (pos[0] < 0 && pos[1] < 0 && pos[2] < 0)
                break;
            qAvantV = true;
        } else
            // A [Q] after the [V] belongs to the next question.
            qAvantV = pos[1] < 0 || pos[0] < pos[1];
        // With [V] at tag 4 and [Q] at tag 9, this question fills only the [V]. Position 9 is
        // kept, and the next question uses it if its own [V] comes later.
        if (pos[0] >= 0 && qAvantV)
            parser.GetTag(pos[0])->SetTextItem(Format(QStringLiteral("[Q%d]"), {n}));
        if (pos[1] >= 0)
            parser.GetTag(pos[1])->SetTextItem(valeur(n));
        if (pos[2] >= 0)
            parser.GetTag(pos[2])->SetTextItem(Format(QStringLiteral("[S%d]"), {n}));
    }
    // Blanks the tokens left over when the questions run out before the template does: with three
    // [Q] and two questions, the third becomes empty text. A position of -1 means none of that
    // kind remain.
    for (int k = 0; k < 3; ++k)
        for (int i = pos[k]; pos[k] >= 0 && i < parser.Count(); ++i)
            if (ChercheJetonEgal(parser, jetons[k], i) == i)
                parser.GetTag(i)->SetTextItem(QString());
    AjouteCorpsModele(parser, TSL);
}

int TDVTriFiche::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                          bool InTableau, int& Index)
{
    // Must come before generation: GetHTML, GenereModele and TableValeur take the page from the
    // fields set here, not from their arguments.
    SetTLDVPageHTML(PHtm, IdxPHtm);
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    if (!page)
        return Index;
    // The template needs both the option and an existing file; otherwise the built table is used.
    if (UseFichierModele && FileExists(FichierModele()))
        GenereModele(page->CorpsHTML);
    else
        GetHTML(Sender, page->CorpsHTML, InTableau);
    return Index;
}

void TDVTriFiche::GetFichierAttached(TStringList& TSL)
{
    TDVCstmTri::GetFichierAttached(TSL);
    if (IDocumentDV* document = DocumentDV()) {
        // This is the picture used by the edit links of TableValeur. Several sheets may ask for
        // it, hence the search before adding.
        const QString image = document->PathMod() + QStringLiteral("ModifReponse.gif");
        if (TSL.IndexOf(image) < 0)
            TSL.Add(image);
    }
}

void TDVTriFiche::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TDVCstmTri::CopierFichierAttache(Path, Copies);
    if (IDocumentDV* document = DocumentDV()) {
        const QString image = document->PathMod() + QStringLiteral("ModifReponse.gif");
        // Listing the picture does not require it to exist, but copying does, so an absent file is
        // passed over here.
        if (FileExists(image))
            Copies.CopieDans(image, Path, false);
    }
}

void TDVTriFiche::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TDVCstmTri::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVTriFiche*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    // Reached only for another sheet of this class and a copy not limited to tcAttrNotes;
    // otherwise the base part is all that is copied.
    CopieChampsFiche(*s);
    IsModifQuest = s->IsModifQuest;
}
