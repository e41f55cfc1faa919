#pragma once
// The page-script emitters and the page-skeleton routines are built in the
// libraries above the document (page scripts, page elements). They register
// here by name at start-up (explicit calls, no static self-registration) and
// the document's page writer calls what is registered, in its own order and
// under its own conditions; a name nobody registered is skipped.
#include <functional>
#include <QString>
#include <QStringList>

class TLDVNode;
class TLDVPageHTML;
class TList2Int;
class TStringList;

// What one call hands an emitter. The document, its options
// (`Document.OptionDoc()`), its page template (`Document.DocumentTemplate()`)
// and the page list give everything else.
struct TContexteEmetteur
{
    TContexteEmetteur(TLDVNode& document, TLDVPageHTML& pages, TStringList& lignes, int page = 0)
        : Document(document), Pages(pages), Lignes(lignes), Page(page)
    {
    }
    TLDVNode& Document;
    TLDVPageHTML& Pages;
    // Where the emitter appends its lines.
    TStringList& Lignes;
    // The page asked of the generation: below 1 for every page.
    int Page = 0;
    // The score total of the document (`GenJvsQuestRep`).
    double Total = 0;
    // (index, index) per theme element (`GenJvsEcritScore`).
    const TList2Int* Themes = nullptr;
    // The usage mode of the action functions, the by-theme flag of
    // `GenJvsEcritScore`, the load, unload and before-unload flags of
    // `GenBaliseBody`: what the routine's own signature names.
    QList<int> Entiers;
    // The resource word of `GenJvsCheckEt`, the reminder colour of
    // `GenJvsTraiteResult`, the title and charset of `GenEnteteHTML`.
    QStringList Textes;
};

using TEmetteurPage = std::function<void(TContexteEmetteur& Contexte)>;

// A later registration under the same name replaces the earlier one.
void EnregistreEmetteurPage(const QString& Nom, TEmetteurPage Emetteur);
void RetireEmetteurPage(const QString& Nom);
void RetireTousEmetteursPages();
bool IsEmetteurPageEnregistre(const QString& Nom);
// Runs the emitter registered under that name; false when there is none.
bool AppelleEmetteurPage(const QString& Nom, TContexteEmetteur& Contexte);
