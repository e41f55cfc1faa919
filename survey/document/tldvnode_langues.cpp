// Languages of the document: the language list lives in the options, every
// translatable text is a multilingual text kept aligned with that list, and
// three per-language message sets (browser messages, translated file names,
// mobile messages) follow the same languages.
#include "base/langues.h"
#include "base/pathfunctions.h"
#include "base/textfunctions.h"
#include "base/tlobjlangue.h"
#include "base/tobjlangue.h"
#include "platform/tclassregistry.h"
#include "platform/winpath.h"
#include "survey/document/ioptiondocmessages.h"
#include "survey/document/itexteinserefichier.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/tobjetdv.h"

#include <algorithm>

// Keeps the languages of a survey document in step across the language list held by the options,
// the translatable texts of the title and elements, and the message sets. Adding or removing a
// language touches the list first, then the texts, then the sets. Texts can also be aligned later,
// when CheckTraduction compares one with the list while the texts to translate are gathered. The
// reference language marks the entry that carries the source wording; it can be swapped for
// another listed language or merely relabelled. The message and file-name sets are filled or
// rebuilt when they are requested.
TObjLangue& TLDVNode::Langues()
{
    return FOptionDoc->Langues();
}

// Fills the field on first use, so once a code is stored a later change of FDefaultLangueReference
// has no effect. Storing an empty code through SetLangueReference brings the default back on the
// next call.
QString TLDVNode::LangueReference() const
{
    if (FLangueReference.isEmpty())
        FLangueReference = FDefaultLangueReference.isEmpty() ? QStringLiteral("FRA") : FDefaultLangueReference;
    return FLangueReference;
}

// Null means the document has no mobile messages, and callers must test for it.
// ParametresKordane() is asked only when the object is already held or IsParametresKordane()
// announces it; a result that does not implement IOptionDocMessages also ends as null.
TCstmLMSGLangues* TLDVNode::MessagesMobile()
{
    if (!FParametresKordane && !IsParametresKordane())
        return nullptr;
    auto* mobile = dynamic_cast<IOptionDocMessages*>(ParametresKordane());
    return mobile ? mobile->Messages() : nullptr;
}

// Changes only the code, here and in each message set, so that they agree on which entry is the
// reference. No text moves; ChangeLangueReference does that.
void TLDVNode::SetLangueReference(const QString& Value)
{
    FLangueReference = Value;
    FFichiersPrTraductions.SetLangueReference(Value);
    FFichierMessages.SetLangueReference(Value);
    if (TCstmLMSGLangues* mobile = MessagesMobile())
        mobile->SetLangueReference(Value);
}

void TLDVNode::SetLangueActive(const QString& Value)
{
    // A code that is not in the document's list falls back to the reference language, and the sets
    // receive the code actually retained rather than Value.
    const QString langue = Langues().IndexOfLangueExt(Value) >= 0 ? Value : LangueReference();
    FLangueActive = langue;
    FFichiersPrTraductions.SetLangueActive(langue);
    FFichierMessages.SetLangueActive(langue);
    if (TCstmLMSGLangues* mobile = MessagesMobile())
        mobile->SetLangueActive(langue);
}

void TLDVNode::DoOnInitMessages(TCstmLMSGLangues* Messages, qint32 LangueID)
{
    if (FOnInitMessages)
        FOnInitMessages(this, Messages, LangueID);
}

// ---- adding and removing languages ----------------------------------------------------

void TLDVNode::AddLangue(const QString& LangueExt)
{
    AddLangue(GetIDLangue(LangueExt));
}

void TLDVNode::AddLangue(qint32 LangueID)
{
    Langues().AddLangue(LangueID);
    AjouteLangueAuxTextes(LangueID, false);
    FFichiersPrTraductions.AddLangue(LangueID);

    // The language may already be in the message set, in which case its entry is reused instead of
    // being added twice. Either way i designates the entry that the message file may overwrite
    // below.
    int i = FFichierMessages.IndexOfLangueID(LangueID);
    if (i < 0)
        i = FFichierMessages.AddLangue(LangueID);
    if (i >= 0 && !FFichierDeLangue.isEmpty() && FileExists(FFichierDeLangue)) {
        try {
            auto lus = New<TLMsgLanguesJvs>();
            lus->LoadFromFile(FFichierDeLangue);
            if (const int j = lus->IndexOfLangueID(LangueID); j >= 0)
                FFichierMessages.GetMsgLangue(i)->Assign(*lus->GetMsgLangue(j));
        } catch (const std::exception&) {
            // An unreadable message file leaves the copied messages.
        }
    }

    // The initialisation event fires only when the mobile set really took the language, since the
    // handler is meant to fill that new entry.
    if (TCstmLMSGLangues* mobile = MessagesMobile())
        if (mobile->AddLangue(LangueID) >= 0)
            DoOnInitMessages(mobile, LangueID);
    SetModified(true);
}

// Gives the title and the elements an entry for LangueID. The last entry of the document is left
// out of the walk. With Ecraser false, a translation that is not blank survives; with true it is
// replaced by the source text, or by nothing when FUseLibelleVideTrad is set.
void TLDVNode::AjouteLangueAuxTextes(qint32 LangueID, bool Ecraser)
{
    const bool isRef = LangueID == GetIDLangue(LangueReference());
    auto ajoute = [&](TObjLangue& trad, const QString& source) {
        // The reference language takes the source text whatever the options say. For another
        // language with FUseLibelleVideTrad set, the starting text is empty, so "Age" stays "Age"
        // in the reference entry and becomes an empty string in the new one, to be translated.
        QString texte = isRef || !FUseLibelleVideTrad ? source : QString();
        if (!Ecraser && !isRef) {
            const int i = trad.IndexOfLangueID(LangueID);
            if (i >= 0 && !trad.GetChaine(i).trimmed().isEmpty())
                texte = trad.GetChaine(i);
        }
        const int i = trad.AddLangue(LangueID);
        trad.SetChaine(i, texte);
        if (isRef)
            trad.GetItem(i)->SetEtat(TObjLangueTradEtat::tdAutoTraduit);
    };
    ajoute(FOptionDoc->TitreTrad(), FOptionDoc->TitreDocument());
    for (int i = 0; i < Count() - 1; ++i)
        if (TObjetDV* element = GetObjetDV(i))
            ajoute(element->Traduction(), element->Libelle());
}

void TLDVNode::DelLangue(const QString& LangueExt)
{
    DelLangue(GetIDLangue(LangueExt));
}

// Removes the language from everything AddLangue gave it to, plus nothing else: the reference and
// active codes are not changed here.
void TLDVNode::DelLangue(qint32 LangueID)
{
    Langues().DelLangue(LangueID);
    FOptionDoc->TitreTrad().DelLangue(LangueID);
    for (int i = 0; i < Count() - 1; ++i)
        if (TObjetDV* element = GetObjetDV(i))
            element->Traduction().DelLangue(LangueID);
    FFichiersPrTraductions.DelLangue(LangueID);
    FFichierMessages.DelLangue(LangueID);
    if (TCstmLMSGLangues* mobile = MessagesMobile())
        mobile->DelLangue(LangueID);
    SetModified(true);
}

// ---- aligning one text ----------------------------------------------------------------

bool TLDVNode::CheckTraduction(TObjLangue& objLangue, const QString& value)
{
    // While a document loads, the text is left untouched and true is returned. Otherwise true
    // means that the number of languages differed from the document's list; refreshing the
    // reference wording alone still returns false.
    if (FEnChargement)
        return true;
    TObjLangue& langues = Langues();
    const qint32 reference = GetIDLangue(LangueReference());
    bool change = false;
    if (objLangue.Count() != langues.Count()) {
        if (objLangue.Count() > langues.Count()) {
            // Going from the last entry down keeps the indexes still to be visited valid after a
            // deletion.
            for (int i = objLangue.Count() - 1; i >= 0; --i)
                if (langues.IndexOfLangueID(objLangue.GetLangueID(i)) < 0)
                    objLangue.Delete(i);
        } else {
            // Adds just the languages that are absent, so existing translations are not rewritten.
            // With the list FRA, ENG and a text holding only FRA, ENG is added with the source
            // wording, or empty when FUseLibelleVideTrad is set.
            for (int i = 0; i < langues.Count(); ++i) {
                const qint32 id = langues.GetLangueID(i);
                if (objLangue.IndexOfLangueID(id) >= 0)
                    continue;
                const int k = objLangue.AddLangue(id);
                objLangue.SetChaine(k, FUseLibelleVideTrad && id != reference ? QString() : value);
            }
        }
        change = true;
    }
    // The reference entry follows the current wording on each call, even when the counts agree.
    // Only an untranslated state is raised to automatic; another state is kept.
    if (const int i = objLangue.IndexOfLangueID(reference); i >= 0) {
        objLangue.SetChaine(i, value);
        if (objLangue.GetItem(i)->Etat() == TObjLangueTradEtat::tdNonTraduit)
            objLangue.GetItem(i)->SetEtat(TObjLangueTradEtat::tdAutoTraduit);
    }
    return change;
}

void TLDVNode::ClearTraduction(TObjLangue* ObjLangue)
{
    if (ObjLangue && !FEnChargement)
        ObjLangue->Clear();
}

// ---- gathering the texts to translate --------------------------------------------------

bool TLDVNode::ElementATraduire(TObjetDV* Element, bool AvecFiltre) const
{
    // Decides whether an element takes part in translation. The first tests exclude it outright;
    // with AvecFiltre, the ObjLanguesARecup flags then choose by kind, and a kind without a flag
    // of its own is accepted.
    if (!Element || !Element->LibelleATraduire())
        return false;
    if (InheritsFrom(Element, QStringLiteral("TDVQuali")) && Element->Count() == 0)
        return false;
    // The last child of a parent is not offered for translation when it is an answer, so of four
    // answers three are kept.
    const bool reponse = InheritsFrom(Element, QStringLiteral("TDVReponse"));
    if (reponse && Element->Parent() && Element->Parent()->LastChild() == Element)
        return false;
    const bool insertTexte = InheritsFrom(Element, QStringLiteral("TDVInsertTexte"));
    // A text read from a file has no wording of its own to translate here.
    if (insertTexte)
        if (auto* texte = dynamic_cast<const ITexteInsereFichier*>(Element); texte && texte->TexteDeFichier())
            return false;
    if (!AvecFiltre)
        return true;
    if (IsObjetQuestion(Element))
        return ObjLanguesARecup.testFlag(TRecupObjLangue::trQuestion);
    if (reponse)
        return ObjLanguesARecup.testFlag(TRecupObjLangue::trReponse);
    if (insertTexte)
        return ObjLanguesARecup.testFlag(TRecupObjLangue::trInsertTexte);
    if (InheritsFrom(Element, QStringLiteral("TDVDebTableau")) || InheritsFrom(Element, QStringLiteral("TDVDebTabImage")))
        return ObjLanguesARecup.testFlag(TRecupObjLangue::trDebTableau);
    if (InheritsFrom(Element, QStringLiteral("TDVTheme")))
        return ObjLanguesARecup.testFlag(TRecupObjLangue::trTheme);
    return true;
}

// The answer's information text and its translations are kept: they are
// texts of the answer like any other and join the list with them.
TLObjLangue& TLDVNode::GetListeLibellePrTraduc()
{
    // The list object is created once and refilled on each call, so the returned reference stays
    // the same but its contents are replaced by the next call. Gathering also aligns the texts, so
    // this call can modify them.
    if (!FListeLibellePrTraduc)
        FListeLibellePrTraduc = std::make_unique<TLObjLangue>();
    FListeLibellePrTraduc->Clear();
    TOptionDoc& options = *FOptionDoc;
    // The title counts when it is shown or simply not blank. GetIsTradAjour repeats this condition
    // and the next one, and the two must change together.
    if (options.ShowTitre || !options.TitreDocument().trimmed().isEmpty()) {
        CheckTraduction(options.TitreTrad(), options.TitreDocument());
        FListeLibellePrTraduc->Add(&options.TitreTrad());
    }
    if (options.NbTentative > 0 && options.IsMessageExclusionTxt) {
        CheckTraduction(options.MessageExclusionTxtTrad(), options.MessageExclusionTxt());
        FListeLibellePrTraduc->Add(&options.MessageExclusionTxtTrad());
    }
    for (int i = 0; i < Count(); ++i) {
        TObjetDV* element = GetObjetDV(i);
        if (!ElementATraduire(element, true))
            continue;
        // Alignment comes before the element's texts are collected, so that its label enters the
        // list with the document's languages.
        if (IsObjetAvecLibelleTraduc(element))
            CheckTraduction(element->Traduction(), element->Libelle());
        if (TLObjLangue* textes = element->GetListeObjLangue())
            FListeLibellePrTraduc->AddList(*textes);
    }
    return *FListeLibellePrTraduc;
}

// Empties the gathered list, then the texts themselves. Elements are tested without the filter, so
// clearing also reaches kinds that ObjLanguesARecup currently hides. During loading
// ClearTraduction does nothing, and only the list is emptied.
void TLDVNode::ClearListeLibellePrTraduc()
{
    if (FListeLibellePrTraduc)
        FListeLibellePrTraduc->Clear();
    ClearTraduction(&FOptionDoc->TitreTrad());
    for (int i = 0; i < Count(); ++i) {
        TObjetDV* element = GetObjetDV(i);
        if (!ElementATraduire(element, false))
            continue;
        if (IsObjetAvecLibelleTraduc(element))
            ClearTraduction(&element->Traduction());
        if (TLObjLangue* textes = element->GetListeObjLangue())
            for (int k = 0; k < textes->Count(); ++k)
                ClearTraduction(textes->GetItem(k));
    }
}

// Tells whether each text that would be gathered has as many entries as the document has
// languages. It compares counts only and, unlike GetListeLibellePrTraduc, does not call
// CheckTraduction: with three languages, a text holding two entries makes the answer false.
bool TLDVNode::GetIsTradAjour()
{
    const int n = Langues().Count();
    TOptionDoc& options = *FOptionDoc;
    if ((options.ShowTitre || !options.TitreDocument().trimmed().isEmpty()) && options.TitreTrad().Count() != n)
        return false;
    if (options.NbTentative > 0 && options.IsMessageExclusionTxt && options.MessageExclusionTxtTrad().Count() != n)
        return false;
    for (int i = 0; i < Count(); ++i) {
        TObjetDV* element = GetObjetDV(i);
        if (!ElementATraduire(element, true))
            continue;
        if (TLObjLangue* textes = element->GetListeObjLangue())
            for (int k = 0; k < textes->Count(); ++k)
                if (textes->GetItem(k) && textes->GetItem(k)->Count() != n)
                    return false;
    }
    return true;
}

// Completes the message sets with listed languages they lack; it removes none. The document is
// marked modified only when an addition succeeded, so a complete document stays unmodified.
void TLDVNode::VerifLangues()
{
    TObjLangue& langues = Langues();
    TCstmLMSGLangues* mobile = MessagesMobile();
    for (int i = 0; i < langues.Count(); ++i) {
        const qint32 id = langues.GetLangueID(i);
        if (FFichiersPrTraductions.IndexOfLangueID(id) < 0 && FFichiersPrTraductions.AddLangue(id) >= 0)
            SetModified(true);
        if (FFichierMessages.IndexOfLangueID(id) < 0 && FFichierMessages.AddLangue(id) >= 0)
            SetModified(true);
        if (mobile && mobile->IndexOfLangueID(id) < 0 && mobile->AddLangue(id) >= 0) {
            DoOnInitMessages(mobile, id);
            SetModified(true);
        }
    }
}

// ---- the reference language -------------------------------------------------------------

bool TLDVNode::ChangeLangueReference(const QString& LangueExt)
{
    return ChangeLangueReference(GetIDLangue(LangueExt));
}

bool TLDVNode::ChangeLangueReference(qint32 LangueID)
{
    const QString code = GetExtLangue(LangueID);
    // Without an entry for the language, or when it already is the reference, there is nothing to
    // exchange: the code is stored and false tells the caller that no text changed.
    if (Langues().IndexOfLangueID(LangueID) < 0 || LangueID == GetIDLangue(LangueReference())) {
        SetLangueReference(code);
        return false;
    }
    TCstmLMSGLangues* mobile = MessagesMobile();
    QList<TCstmLMSGLangues*> ensembles = {&FFichiersPrTraductions, &FFichierMessages};
    if (mobile)
        ensembles.append(mobile);
    // While the texts are exchanged, FTraduire makes GetFichierHTMLTraduit return the suffixed
    // name, and the sets hold the old language as reference and the new one as active. Both codes
    // are therefore available to the options and elements; the final codes are put back after the
    // walk.
    FTraduire = true;
    for (TCstmLMSGLangues* ensemble : ensembles) {
        ensemble->SetLangueReference(LangueReference());
        ensemble->SetLangueActive(code);
    }
    FOptionDoc->ChangeLangueReference(LangueID);
    // An element answers an index, and the walk resumes after it when it lies further on: if entry
    // 4 answers 7, entry 8 comes next. Taking the maximum prevents going back.
    for (int i = 0; i < Count() - 1; ++i)
        if (TObjetDV* element = GetObjetDV(i))
            i = std::max(i, element->ChangeLangueReference(LangueID));
    FTraduire = false;
    SetLangueReference(code);
    for (TCstmLMSGLangues* ensemble : ensembles) {
        ensemble->SetLangueReference(code);
        ensemble->SetLangueActive(FLangueActive);
    }
    SetModified(true);
    return true;
}

// Relabels the reference language instead of exchanging texts: wording stored under the old code
// is carried over to LangueExt. Codes differing only by case count as equal, and with an empty
// language list only the code is stored.
void TLDVNode::ModifierLangueReference(const QString& LangueExt)
{
    const QString ancien = LangueReference();
    if (SameText(LangueExt, ancien))
        return;
    if (Langues().Count() == 0) {
        SetLangueReference(LangueExt);
        return;
    }
    TCstmLMSGLangues* mobile = MessagesMobile();
    QList<TCstmLMSGLangues*> ensembles = {&FFichiersPrTraductions, &FFichierMessages};
    if (mobile)
        ensembles.append(mobile);
    for (TCstmLMSGLangues* ensemble : ensembles)
        ensemble->SetLangueReference(LangueExt);
    for (TCstmLMSGLangues* ensemble : ensembles)
        ensemble->ModifierLangues(ancien, LangueExt);
    Langues().ModifierLangues(ancien, LangueExt);
    FOptionDoc->ModifierLangues(ancien, LangueExt);
    // FLangueReference still holds the old code here, because gathering runs CheckTraduction,
    // which looks up the reference entry of an element's text by it. Storing the new code earlier
    // would make that lookup miss entries not yet relabelled.
    GetListeLibellePrTraduc().ModifierLangues(ancien, LangueExt);
    FLangueReference = LangueExt;
    SetModified(true);
}

// ---- message sets and translated files -------------------------------------------------------

TLMsgLanguesJvs& TLDVNode::GetFichierMessages()
{
    // An empty set is built from the message file, or from InitMessagesJvs when the file is
    // missing, unreadable or holds no language. A set already filled is only given a reference and
    // trimmed.
    TLMsgLanguesJvs& messages = FFichierMessages;
    if (messages.Count() == 0) {
        auto lus = New<TLMsgLanguesJvs>();
        bool luDuFichier = false;
        if (!FFichierDeLangue.isEmpty() && FileExists(FFichierDeLangue)) {
            try {
                lus->LoadFromFile(FFichierDeLangue);
                luDuFichier = lus->Count() > 0;
            } catch (const std::exception&) {
                lus->Clear();
            }
        }
        if (!luDuFichier)
            InitMessagesJvs(*lus);
        lus->SetLangueReference(LangueReference());
        // The model is the reference language, failing that the active one, failing that the first
        // available.
        TMsgLangue* source = lus->Reference();
        if (!source)
            source = lus->Active();
        if (!source && lus->Count() > 0)
            source = lus->GetMsgLangue(0);
        messages.SetLangueReference(LangueReference());
        messages.SetLangueActive(FLangueActive);
        if (source)
            if (const int i = messages.AddLangue(source->LangueID()); i >= 0)
                messages.GetMsgLangue(i)->Assign(*source);
        TObjLangue& langues = Langues();
        // The remaining languages are added even if the source has no messages for them; only
        // those it knows are copied.
        for (int k = 0; k < langues.Count(); ++k) {
            const qint32 id = langues.GetLangueID(k);
            if (messages.IndexOfLangueID(id) >= 0)
                continue;
            const int i = messages.AddLangue(id);
            if (const int j = lus->IndexOfLangueID(id); i >= 0 && j >= 0)
                messages.GetMsgLangue(i)->Assign(*lus->GetMsgLangue(j));
        }
        TMsgLangue* reference = messages.Reference();
        if (!reference)
            reference = messages.Active();
        if (!reference && messages.Count() > 0)
            reference = messages.GetMsgLangue(0);
        if (reference) {
            const QString legendes[] = {FOptionDoc->CaptionNext(), FOptionDoc->CaptionPrior(),
                                        FOptionDoc->CaptionCancel(), FOptionDoc->CaptionRecalcul(),
                                        FOptionDoc->CaptionSend()};
            for (int k = 0; k < 5; ++k) {
                while (reference->Count() <= 15 + k)
                    reference->Add(QString());
                reference->Put(15 + k, legendes[k]);
            }
        }
        return messages;
    }

    TMsgLangue* reference = messages.Reference();
    // A filled set needs a usable reference: the active language takes the role, or else the first
    // entry becomes both reference and active. Index 0 exists since the empty case has returned.
    if (!reference) {
        reference = messages.Active();
        if (reference) {
            messages.SetLangueReference(messages.LangueActive());
        } else {
            reference = messages.GetMsgLangue(0);
            messages.SetLangueReference(reference->LangueExt());
            messages.SetLangueActive(reference->LangueExt());
        }
    }
    for (int i = 0; i < messages.Count(); ++i) {
        TMsgLangue* autre = messages.GetMsgLangue(i);
        if (autre == reference)
            continue;
        // Shortens a list longer than the reference by dropping blank lines from the end, stopping
        // once the lengths match. With 20 reference lines and 23 here, at most three go; lines
        // with text stay, even if the list remains longer.
        for (int k = autre->Count() - 1; k >= 0 && autre->Count() > reference->Count(); --k)
            if (autre->Strings(k).trimmed().isEmpty())
                autre->Delete(k);
    }
    return messages;
}

TLMsgLanguesGen& TLDVNode::GetFichiersPrTraductions()
{
    TLMsgLanguesGen& fichiers = FFichiersPrTraductions;
    // An unmodified document keeps its lists, and only the reference names are resolved against
    // the document's own path. A modified one has its lists rebuilt below.
    if (!FModified) {
        if (TMsgLangue* reference = fichiers.Reference())
            for (int i = 0; i < reference->Count(); ++i)
                reference->Put(i, ResoutCheminFichier(reference->Strings(i), Fichier()));
        return fichiers;
    }

    auto anciens = New<TLMsgLanguesGen>();
    // The old names are copied before the live set is refilled, because translated names are
    // looked up in the copy by position.
    anciens->AssignAll(fichiers);
    anciens->SetLangueReference(LangueReference());
    const TMsgLangue* ancienneReference = anciens->Reference();
    fichiers.AssignEntete(*anciens);

    TStringList aTraduire;
    const bool tousAvant = FAllFiles;
    // FAllFiles is turned off just for this gathering and restored on both the normal and the
    // exception path, so a failure does not leave the document in another mode.
    FAllFiles = false;
    try {
        AttachedFiles(aTraduire, false);
    } catch (...) {
        FAllFiles = tousAvant;
        throw;
    }
    FAllFiles = tousAvant;
    TOptionDoc& options = *FOptionDoc;
    // A page joins the list only if it is in use, named, present on disk and not already there, so
    // a file shared by two options appears once.
    auto ajoutePage = [&aTraduire](bool utilisee, const QString& page) {
        if (utilisee && !page.isEmpty() && FileExists(page) && aTraduire.IndexOf(page) < 0)
            aTraduire.Add(page);
    };
    ajoutePage(options.usePageAccueil, options.PageAcceuil());
    ajoutePage(options.usePageFin, options.PageFin());
    ajoutePage(true, options.PagePWDNoValid());
    ajoutePage(options.UsePageSuspendu, options.PageSuspendu());
    ajoutePage(!options.IsMessageExclusionTxt, options.MessageExclusionHTML());

    for (int k = 0; k < aTraduire.Count(); ++k) {
        const QString fichier = aTraduire.Strings(k);
        const int c = ancienneReference ? ancienneReference->IndexOf(fichier) : -1;
        for (int i = 0; i < fichiers.Count(); ++i) {
            TMsgLangue* langue = fichiers.GetMsgLangue(i);
            QString nom = fichier;
            if (c >= 0)
                if (const int j = anciens->IndexOfLangueID(langue->LangueID()); j >= 0)
                    if (c < anciens->GetMsgLangue(j)->Count())
                        nom = anciens->GetMsgLangue(j)->Strings(c);
            langue->Add(nom);
        }
    }
    return fichiers;
}

// The suffix comes from the document's FLangueActive, not from the active code that
// ChangeLangueReference temporarily gives the message sets. Outside that exchange the name is the
// document's own with the extension .HTM.
QString TLDVNode::GetFichierHTMLTraduit() const
{
    QString fichier = ChangeFileExt(Fichier(), QStringLiteral(".HTM"));
    if (FTraduire)
        fichier = AjouteSuffixeNom(fichier, QLatin1Char('_') + FLangueActive);
    return fichier;
}
