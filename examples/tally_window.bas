' tally_window.bas - a small program of our own in the dialect of the
' Windows compilers: a dialog that counts the clicks of its button.
' Cross-reference it with:  tarnwick tally_window.bas /d
#COMPILE EXE
#DIM ALL

%IDC_COUNT_BUTTON = 1001
%IDC_TOTAL_LABEL  = 1002

GLOBAL g_lngClicks AS LONG
GLOBAL g_strTitle AS STRING

DECLARE CALLBACK FUNCTION Tally_Proc() AS LONG

FUNCTION PBMAIN () AS LONG
  LOCAL hDlg AS DWORD
  LOCAL Text AS STRING            ' a name that the dialog's statements use as a word
  g_strTitle = "Tally " + EXE.NAME$
  Text = "Clicks: 0"
  DIALOG NEW 0, g_strTitle, , , 160, 60, %WS_CAPTION OR %WS_SYSMENU TO hDlg
  CONTROL ADD BUTTON, hDlg, %IDC_COUNT_BUTTON, "Count", 10, 10, 60, 14
  CONTROL ADD LABEL, hDlg, %IDC_TOTAL_LABEL, Text, 80, 12, 70, 12
  DIALOG SHOW MODAL hDlg, CALL Tally_Proc
END FUNCTION

CALLBACK FUNCTION Tally_Proc() AS LONG
  IF CB.MSG = %WM_COMMAND AND CB.CTL = %IDC_COUNT_BUTTON THEN
    INCR g_lngClicks
    CONTROL SET TEXT CB.HNDL, %IDC_TOTAL_LABEL, _
        "Clicks: " + FORMAT$(g_lngClicks)   ' the line goes on here
    FUNCTION = 1
  END IF
END FUNCTION
