/*
 * Adds to the list of identification fields the choices that travel with it through reset, load,
 * save and copy. Each method calls its base first, so the items come before the choices in the
 * stream. The choices have no size of their own: the stream given to LoadItems must end with this
 * list, or the bytes behind it would be read as choices.
 */
#include "survey/document/tlactobjident.h"

#include "base/streamio.h"

void TLActObjIdent::Init()
{
    TLActObjets::Init();
    IsAfficheMessage = false;
    AfficheMessage.clear();
    IsAfficheHTML = false;
    AfficheHTML.clear();
    IsInterdireAjout = false;
    IsAffichePage = false;
    AffichePage = 0;
}

void TLActObjIdent::LoadItems(TStream& flx)
{
    TLActObjets::LoadItems(flx);
    if (!flx.AtEnd())
        IsInterdireAjout = StreamReadBool(flx);
    if (!flx.AtEnd())
        IsAfficheMessage = StreamReadBool(flx);
    if (!flx.AtEnd())
        StreamReadAnsiStr(flx, AfficheMessage);
    if (!flx.AtEnd())
        IsAffichePage = StreamReadBool(flx);
    if (!flx.AtEnd())
        AffichePage = StreamReadInt32(flx);
    if (!flx.AtEnd())
        IsAfficheHTML = StreamReadBool(flx);
    if (!flx.AtEnd())
        StreamReadAnsiStr(flx, AfficheHTML);
}

void TLActObjIdent::SaveItems(TStream& flx)
{
    TLActObjets::SaveItems(flx);
    StreamWriteBool(flx, IsInterdireAjout);
    StreamWriteBool(flx, IsAfficheMessage);
    StreamWriteAnsiStr(flx, AfficheMessage);
    StreamWriteBool(flx, IsAffichePage);
    StreamWriteInt32(flx, AffichePage);
    StreamWriteBool(flx, IsAfficheHTML);
    StreamWriteAnsiStr(flx, AfficheHTML);
}

void TLActObjIdent::Assign(const TLActObjIdent& Source)
{
    if (&Source == this)
        return;
    // The base leaves out items that fail to copy, so this list may end up shorter than the
    // source; the choices are copied all the same.
    TLActObjets::Assign(Source);
    IsAfficheMessage = Source.IsAfficheMessage;
    AfficheMessage = Source.AfficheMessage;
    IsAfficheHTML = Source.IsAfficheHTML;
    AfficheHTML = Source.AfficheHTML;
    IsInterdireAjout = Source.IsInterdireAjout;
    IsAffichePage = Source.IsAffichePage;
    AffichePage = Source.AffichePage;
}
