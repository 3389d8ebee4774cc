#!/usr/bin/env python3
"""Writes beam_drive.nmea: a car that drives east along 52.52 N past a
target 300 m north of the road (52.5227 N 13.5 E), one fix a second from
15:00:00 UTC on 2026-12-31, as RMC and GGA sentences of a receiver:

- 4 fixes standing at 13.4941 E, 400 m west of the target (the first ones
  let gpsd find the receiver's kind);
- 24 fixes driving east at 0.0005 degrees a second (34 m/s), the bearing
  to the target going from 53 degrees through North to 306 degrees;
- 8 fixes standing at the end, 13.5061 E, 400 m east of it.

Run it again after changing it: python3 make_beam_drive.py > beam_drive.nmea
"""

from make_drive import degrees_minutes, sentence

START = 15 * 3600
LATITUDE = 52.52
WEST = 13.4941
STEP = 0.0005
LONGITUDES = [WEST] * 4 + [WEST + STEP * k for k in range(1, 25)] + [WEST + STEP * 24] * 8


def main():
    out = []
    for i, lon in enumerate(LONGITUDES):
        t = START + i
        hms = "%02d%02d%02d.00" % (t // 3600, t // 60 % 60, t % 60)
        pos = degrees_minutes(LATITUDE, 2) + ",N," + degrees_minutes(lon, 3) + ",E"
        out.append(sentence("GPRMC,%s,A,%s,66.0,90.0,311226,,,A" % (hms, pos)))
        out.append(sentence("GPGGA,%s,%s,1,08,1.0,40.0,M,45.0,M,," % (hms, pos)))
    print("".join(out), end="")


if __name__ == "__main__":
    main()
