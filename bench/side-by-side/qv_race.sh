#!/bin/bash
# Quorvane race (--autoplay): window = first visible +4 s .. +26 s; memory mid-run
OUT=$1; . $PEERPERF/tools/lib.sh
sleep 4; mark game_start; sleep 11; memsnap mid; sleep 11; mark game_end; snap game_end
