#!/usr/bin/env bash
# render_help_pictures.sh: draws the small example picture of each drawing primitive for the help's
# primitive reference: resources/help/images/<name>.png, 96x96, one short program each.
#   scripts/render_help_pictures.sh [SCRAWL]   SCRAWL: the scrawl tool (default: build/release/tools/scrawl/scrawl)
# Runs headless and with a settings directory of its own, so the user's settings are never read or
# written. The programs are the ones the reference shows beside each picture.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
scrawl=${1:-$top/build/release/tools/scrawl/scrawl}

if [[ ! -x "$scrawl" ]]; then
  echo "render_help_pictures.sh: no scrawl tool at $scrawl (build first, or name it)" >&2
  exit 1
fi

settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$settings"

# name|program: the example of each primitive, drawn at Scale 200 (x and y run from about -100 to 100).
examples=(
  "Forward|(PROG4 (MoveTo -60 -40) (Forward 80) (Turn 20) (PROG4 (Forward 80) (Turn 20) (Forward 80) (Turn 20)))"
  "Turn|(LOOP 5 (PROG4 (Forward 70) (Turn 24) (Forward 0) (Turn 0)))"
  "TurnTo|(PROG4 (TurnTo 0) (Forward 70) (TurnTo 20) (PROG4 (Forward 70) (TurnTo 40) (Forward 70) (TurnTo 0)))"
  "MoveFor|(PROG4 (MoveTo -70 0) (LOOP 6 (PROG4 (Forward 12) (MoveFor 12) (Turn 0) (Turn 0))) (Turn 0) (Turn 0))"
  "MoveTo|(PROG4 (MoveTo -60 -60) (Forward 80) (MoveTo -60 40) (Forward 80))"
  "Move|(PROG4 (MoveTo -10 -70) (LOOP 4 (PROG4 (Move -30 20) (Forward 50) (Turn 0) (Turn 0))) (Turn 0) (Turn 0))"
  "Go|(PROG4 (MoveTo -80 0) (Go 30 30) (Go 30 -30) (PROG4 (Go 30 30) (Go 30 -30) (Go 30 30) (Turn 0)))"
  "GoToXY|(PROG4 (GoToXY -70 -60) (GoToXY 0 70) (GoToXY 70 -60) (GoToXY -70 -60))"
  "ArcTo|(PROG4 (MoveTo -60 0) (ArcTo 40 40) (MoveTo -60 -60) (ArcTo -30 50))"
  "SetColor|(LOOP 8 (PROG4 (SetColor (LoopCount)) (SetPenSize 40) (Forward 60) (Turn 8)))"
  "SetColor2|(LOOP 8 (PROG4 (SetColor2 (MUL 3 (LoopCount))) (SetPenSize 40) (Forward 60) (Turn 8)))"
  "SetColorRGB|(LOOP 6 (PROG4 (SetColorRGB (MUL 40 (LoopCount)) 60 (SUB 120 (MUL 40 (LoopCount)))) (Circle (MUL 30 30)) (Forward 0) (Move 12 10)))"
  "SetPenSize|(LOOP 5 (PROG4 (SetPenSize (MUL 25 (LoopCount))) (MoveTo -70 (SUB 60 (MUL 30 (LoopCount)))) (Forward (ADD 70 70)) (Turn 0)))"
  "SavePen|(LOOP 6 (PROG4 (SavePen (PROG4 (SetColor2 (LoopCount)) (Forward 60) (Circle (ADD 50 50)) (Turn 0))) (Turn 10) (Forward 0) (Turn 0)))"
  "SetScale|(LOOP 5 (PROG4 (SetColor2 (MUL 7 (LoopCount))) (SquareBig 70) (SetScale -1) (Turn 0)))"
  "SetScale2|(LOOP 8 (PROG4 (Forward 20) (Turn 15) (SetScale2 10) (Turn 0)))"
  "Flip|(Flip (PROG4 (Forward 60) (Turn 10) (Forward 40) (Circle (ADD 50 50))))"
  "Flop|(Flop (PROG4 (Forward 60) (Turn 10) (Forward 40) (Circle (ADD 50 50))))"
  "Rectangle|(PROG4 (MoveTo -70 -70) (Rectangle (MUL 60 40) (MUL 30 40)) (Rectangle (MUL 40 40) (MUL 40 40)) (Rectangle (MUL 30 40) (MUL 60 40)))"
  "RectangleBig|(PROG4 (MoveTo -60 -60) (RectangleBig 50 30) (RectangleBig 30 50) (RectangleBig -20 20))"
  "Ellipse|(PROG4 (MoveTo -70 -70) (Ellipse (MUL 60 40) (MUL 30 40)) (Ellipse (MUL 40 40) (MUL 40 40)) (Ellipse (MUL 30 40) (MUL 60 40)))"
  "EllipseBig|(PROG4 (MoveTo -60 -60) (EllipseBig 50 30) (EllipseBig 30 50) (EllipseBig -20 20))"
  "Square|(PROG4 (MoveTo -50 -50) (LOOP 4 (PROG4 (SetColor2 (MUL 7 (LoopCount))) (Square (MUL (MUL 5 (ADD 1 (LoopCount))) (MUL 5 (ADD 1 (LoopCount))))) (Move 30 30) (Turn 0))) (Turn 0) (Turn 0))"
  "SquareBig|(PROG4 (SquareBig 60) (SetColor2 1) (SquareBig 35) (SquareBig 10))"
  "Circle|(PROG4 (MoveTo -50 -50) (LOOP 4 (PROG4 (SetColor2 (MUL 7 (LoopCount))) (Circle (MUL (MUL 5 (ADD 1 (LoopCount))) (MUL 5 (ADD 1 (LoopCount))))) (Move 30 30) (Turn 0))) (Turn 0) (Turn 0))"
  "CircleBig|(PROG4 (CircleBig 60) (SetColor2 1) (CircleBig 35) (CircleBig 10))"
  "CurveFor|(LOOP 4 (PROG4 (CurveFor 60 12) (Turn 15) (Forward 0) (Turn 0)))"
  "Curve|(PROG4 (MoveTo -70 0) (Curve 50 0 0) (Curve 50 0 -25) (Curve 40 40 40))"
  "CurveTo|(PROG4 (MoveTo -70 -40) (CurveTo 70 -40 15) (CurveTo -70 -40 -40) (CurveTo 0 60 (MUL 30 40)))"
)

mkdir -p "$top/resources/help/images"
for example in "${examples[@]}"; do
  name=${example%%|*}
  program=${example#*|}
  out="$top/resources/help/images/$name.png"
  "$scrawl" png -e "$program" -o "$out" --size 96x96 --scale 200 --antialias
  echo "$out"
done
