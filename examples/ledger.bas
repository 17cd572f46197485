REM ************************************************************
REM  LEDGER.BAS - a small household ledger for the Tarnwick sample
REM  Keeps accounts, posts entries from DATA, prints a balance sheet
REM ************************************************************
$INCLUDE "LEDGER.INC"
$STACK 4096
DEFINT A-Z

%MaxAccounts = 12
%MaxEntries = 200
%Debit = 1
%Credit = 2
%ScreenMask = &H0F

DECLARE SUB ShowTitle (Title$)
DECLARE SUB PostEntry (Acct%, Amount#, Kind%)
DECLARE SUB PrintBalances ()
DECLARE FUNCTION FindAccount% (Name$)
DECLARE FUNCTION Money$ (Value#)
DECLARE FUNCTION Confirm% (Prompt$)

DIM AcctName$(1 TO %MaxAccounts)
DIM AcctBalance#(1 TO %MaxAccounts)
DIM EntryAcct%(1 TO %MaxEntries), EntryAmount#(1 TO %MaxEntries)
DIM EntryKind%(1 TO %MaxEntries)

COMMON SHARED AcctCount%, EntryCount%, Total#

' Read the chart of accounts, then the entries
ShowTitle "Household Ledger"
GOSUB LoadAccounts
GOSUB LoadEntries
PrintBalances
IF Confirm%("Print the entry journal") THEN GOSUB PrintJournal
GOTO Finish

LoadAccounts:
  RESTORE AccountData
  READ AcctCount%
  FOR i% = 1 TO AcctCount%
    READ AcctName$(i%)
    AcctBalance#(i%) = 0#
  NEXT i%
RETURN

LoadEntries:
  RESTORE EntryData
  EntryCount% = 0
  DO
    READ Who$, Amount#, Kind$
    IF Who$ = "*" THEN EXIT LOOP
    Acct% = FindAccount%(Who$)
    IF Acct% = 0 THEN
      PRINT "Unknown account: "; Who$  ' the entry is skipped
    ELSE
      IF UCASE$(Kind$) = "D" THEN PostEntry Acct%, Amount#, %Debit _
        ELSE PostEntry Acct%, Amount#, %Credit
    END IF
  LOOP
RETURN

PrintJournal:
  CLS
  ShowTitle "Entry journal"
  FOR e% = 1 TO EntryCount%
    Line$ = LEFT$(AcctName$(EntryAcct%(e%)) + SPACE$(20), 20)
    IF EntryKind%(e%) = %Debit THEN
      Line$ = Line$ + "  debit  "
    ELSE
      Line$ = Line$ + "  credit "
    END IF
    PRINT Line$; Money$(EntryAmount#(e%))
    IF (e% MOD 20) = 0 THEN
      k$ = INPUT$(1)   ' wait for a key between screens
    END IF
  NEXT e%
RETURN

Finish:
  COLOR 7, 0
  PRINT
  PRINT "That's all: "; EntryCount%; " entries in"; AcctCount%; " accounts."
  END

AccountData:
  DATA 6
  DATA "Cash", "Bank", "Rent", "Food", "Fuel", "Wages"

EntryData:
  DATA Wages, 1850.00, C
  DATA Bank, 1850.00, D
  DATA Rent, 640.00, D
  DATA Food, 92.15, D, Food, 47.60, D
  DATA Fuel, 38.25, D
  DATA Cash, 100, D
  DATA Bob's Garage, 75, D
  DATA *, 0, *

REM ----------------------------------------------------------
REM  Procedures
REM ----------------------------------------------------------

SUB ShowTitle (Title$) STATIC
  LOCATE 1, 1
  COLOR 14, 1
  PRINT SPACE$((80 - LEN(Title$)) \ 2); Title$
  COLOR 7, 0
  PRINT STRING$(80, "-")
END SUB

SUB PostEntry (Acct%, Amount#, Kind%)
  SHARED AcctBalance#(), EntryAcct%(), EntryAmount#(), EntryKind%()
  IF EntryCount% >= %MaxEntries THEN
    PRINT "Journal full - entry ignored"
    EXIT SUB
  END IF
  INCR EntryCount%
  EntryAcct%(EntryCount%) = Acct%
  EntryAmount#(EntryCount%) = Amount#
  EntryKind%(EntryCount%) = Kind%
  IF Kind% = %Debit THEN
    AcctBalance#(Acct%) = AcctBalance#(Acct%) + Amount#
    Total# = Total# + Amount#
  ELSE
    AcctBalance#(Acct%) = AcctBalance#(Acct%) - Amount#
    Total# = Total# - Amount#
  END IF
END SUB

SUB PrintBalances
  SHARED AcctName$(), AcctBalance#()
  LOCAL Row%, Shade%
  Row% = 3
  FOR a% = 1 TO AcctCount%
    Shade% = (a% AND 1) * %ScreenMask
    LOCATE Row% + a%, 5
    PRINT USING "\          \ ########.##"; AcctName$(a%); AcctBalance#(a%)
  NEXT a%
  LOCATE Row% + AcctCount% + 2, 5
  PRINT "Net movement: "; Money$(Total#)
END SUB

FUNCTION FindAccount% (Name$)
  SHARED AcctName$()
  FindAccount% = 0
  FOR f% = 1 TO AcctCount%
    IF UCASE$(AcctName$(f%)) = UCASE$(Name$) THEN
      FindAccount% = f%
      EXIT FUNCTION
    END IF
  NEXT f%
END FUNCTION

FUNCTION Money$ (Value#)
  ' Two decimals, a sign for debts: "It's cheaper than a spreadsheet"
  IF Value# < 0 THEN Sign$ = "-" ELSE Sign$ = " "
  Cents& = CLNG(ABS(Value#) * 100)
  Money$ = Sign$ + LTRIM$(STR$(Cents& \ 100)) + "." + RIGHT$("0" + LTRIM$(STR$(Cents& MOD 100)), 2)
END FUNCTION

FUNCTION Confirm% (Prompt$)
  PRINT Prompt$; " (Y/N)? ";
  DO
    Answer$ = UCASE$(INKEY$)
  LOOP UNTIL Answer$ = "Y" OR Answer$ = "N"
  PRINT Answer$
  Confirm% = (Answer$ = "Y")
END FUNCTION

' Old-style numbered lines kept from the first version
1000 REM --- checksum of the chart of accounts ---
1010 Sum& = 0
1020 FOR c% = 1 TO AcctCount%
1030   FOR p% = 1 TO LEN(AcctName$(c%))
1040     Sum& = Sum& + ASC(MID$(AcctName$(c%), p%, 1)) XOR &H5A
1050   NEXT p%
1060 NEXT c%
1070 PRINT "Checksum:"; HEX$(Sum&)
1080 RETURN
